# shellcheck shell=bash disable=SC2034,SC2154
# (runs comes from the sourcing script; the results below are its.)
# Sourced by the start-up scripts. measure_alternating <command...> runs
# `<command...> <program>` for $ours and $yardstick as a pair, $runs pairs,
# the command being the map probe with its arguments (and whatever starts
# the program). Which of the two starts first swaps from pair to pair, so
# that neither always finds the caches the other warmed.
# It sets m_ours, m_min (map ms) and r_ours, r_min (resident KiB) to the
# medians, and ratio_median, ratio_q1, ratio_q3 to the median and quartiles
# of the pairs' start-up ratios (ours / yardstick): a load on the machine
# that slows a whole batch slows both halves of a pair alike, so the ratio
# of a pair is steadier than the ratio of two medians.

# The p-th quantile (0..1) of the numbers on stdin, interpolated between
# neighbours as most statistics tools do.
quantile() {
  tr ' ' '\n' | grep -v '^$' | sort -g |
    awk -v p="$1" '{a[NR] = $1} END {
      h = (NR - 1) * p + 1; lo = int(h)
      print (lo >= NR) ? a[NR] : a[lo] + (h - lo) * (a[lo + 1] - a[lo])
    }'
}

median() { quantile 0.5; }

measure_alternating() {
  local -A map rss
  local i name m r ratios=""
  for ((i = 0; i < runs; ++i)); do
    local order=(ours yardstick)
    ((i % 2)) && order=(yardstick ours)
    local -A pair=()
    for name in "${order[@]}"; do
      read -r m r < <("$@" "${!name}" | sed -E 's/map_ms=([0-9.]+) rss_kib=([0-9]+)/\1 \2/')
      map[$name]+="$m "
      rss[$name]+="$r "
      pair[$name]=$m
    done
    ratios+="$(awk -v o="${pair[ours]}" -v y="${pair[yardstick]}" 'BEGIN {print o / y}') "
  done
  m_ours=$(echo "${map[ours]}" | median)
  m_min=$(echo "${map[yardstick]}" | median)
  r_ours=$(echo "${rss[ours]}" | median)
  r_min=$(echo "${rss[yardstick]}" | median)
  ratio_median=$(echo "$ratios" | median)
  ratio_q1=$(echo "$ratios" | quantile 0.25)
  ratio_q3=$(echo "$ratios" | quantile 0.75)
  ratio_all=$ratios
}

# One line on the start-up ratio: its median, its spread, and whether the
# program is slower than the yardstick by more than that spread (the whole
# middle half of the pairs above 1).
report_ratio() {
  awk -v med="$ratio_median" -v q1="$ratio_q1" -v q3="$ratio_q3" -v n="$runs" 'BEGIN {
    printf "start-up ratio, pair by pair: median %.2fx, middle half %.2f-%.2fx (%d pairs): ", med, q1, q3, n
    if (q1 > 1) print "slower than the minimal window by more than the spread"
    else if (q3 < 1) print "faster than the minimal window by more than the spread"
    else print "as fast as the minimal window within the spread"
  }'
}
