# shellcheck shell=bash disable=SC2034,SC2154
# (runs comes from the sourcing script; the medians are its results.)
# Sourced by the start-up scripts. measure_alternating <command...> runs
# `<command...> <program>` for $ours and $yardstick in turn, $runs times
# each, the command being the map probe with its arguments (and whatever
# starts the program); it sets m_ours, m_min (map ms) and r_ours, r_min
# (resident KiB) to the medians.
median() {
  tr ' ' '\n' | grep -v '^$' | sort -g |
    awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'
}

measure_alternating() {
  local -A map rss
  local i name m r
  for ((i = 0; i < runs; ++i)); do
    for name in ours yardstick; do
      read -r m r < <("$@" "${!name}" | sed -E 's/map_ms=([0-9.]+) rss_kib=([0-9]+)/\1 \2/')
      map[$name]+="$m "
      rss[$name]+="$r "
    done
  done
  m_ours=$(echo "${map[ours]}" | median)
  m_min=$(echo "${map[yardstick]}" | median)
  r_ours=$(echo "${rss[ours]}" | median)
  r_min=$(echo "${rss[yardstick]}" | median)
}
