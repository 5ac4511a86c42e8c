#!/usr/bin/env bash
# Start-up time (process start -> launcher window mapped) and resident memory
# of kelvo_utilities, side by side with a minimal Qt Widgets program, under a
# virtual X server. Median of RUNS runs each, the two programs started in
# pairs, and the median and spread of the pairs' start-up ratios.
# Then how long each tool takes to open, and the memory growth over 100
# openings of each.
#   bench/startup.sh [build-dir]   (default build/bench, from `make bench`)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
runs=${RUNS:-15}
settle_ms=${SETTLE_MS:-500}
probe=$build/bench/startup/map_probe
ours=$build/app/kelvo_utilities
yardstick=$build/bench/startup/minimal_qt_window

# A virtual X server of its own, no window manager (scripts/lib/session.sh).
# shellcheck source=scripts/lib/session.sh
source "$root/scripts/lib/session.sh"
session_begin startup
session_start_x 1280x1024x24
export QT_QPA_PLATFORM=xcb

source "$root/bench/startup/alternate.sh"
measure_alternating "$probe" "$settle_ms"
awk -v mo="$m_ours" -v mm="$m_min" -v ro="$r_ours" -v rm="$r_min" 'BEGIN {
  printf "%-22s %12s %14s\n", "program", "map (ms)", "resident (MiB)"
  printf "%-22s %12.1f %14.1f\n", "kelvo_utilities", mo, ro / 1024
  printf "%-22s %12.1f %14.1f\n", "minimal_qt_window", mm, rm / 1024
  printf "%-22s %11.2fx %13.2fx\n", "ratio of the medians", mo / mm, ro / rm
}'
report_ratio
echo "(median of $runs runs each; resident memory read ${settle_ms} ms after mapping)"

# Each tool opened from the launcher, timed in the program's own process.
opener=$build/bench/open/tool_open
if [[ -x $opener ]]; then
  echo "opening each tool from the launcher (click to shown, ${OPENINGS:-21} openings each):"
  "$opener" "${OPENINGS:-21}"
fi

# Opening and closing each tool 100 times from the launcher.
churn=$build/bench/churn/tool_churn
if [[ -x $churn ]]; then
  read -r rounds before after < <("$churn" 100 2>/dev/null |
    sed -E 's/rounds=([0-9]+) before_kib=([0-9]+) after_kib=([0-9]+)/\1 \2 \3/')
  awk -v n="$rounds" -v b="$before" -v a="$after" 'BEGIN {
    printf "opening and closing each tool %d times: resident %.1f -> %.1f MiB (+%.1f MiB)\n",
      n, b / 1024, a / 1024, (a - b) / 1024
  }'
fi
