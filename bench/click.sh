#!/usr/bin/env bash
# Click-to-result time of the conversion window: from an XTest button press on
# "in to mm" / "mm to in" until the field's pixels on the X server change,
# side by side with a minimal Qt window laid out the same way. The two
# programs alternate run by run, CLICKS clicks each run; the ratio is taken
# per pair of runs (median of ours over median of the yardstick's).
#   bench/click.sh [build-dir]     (default build/bench, from `make bench`)
# Environment: RUNS (default 8), CLICKS (default 40); OURS and YARDSTICK
# replace the two programs (e.g. YARDSTICK=<older build>/app/kelvo_utilities
# to compare two builds); A11Y=0 runs without the accessibility bus (by
# default the session has one, as scripts/e2e-session.sh starts it, so Qt's
# accessibility bridge is on as it is for a screen-reader user).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)

if [[ -z ${KELVO_CLICK_SESSION:-} ]]; then
  export KELVO_CLICK_SESSION=1
  # Ahead of builds running beside it (where allowed: real-time, else a
  # higher priority): the figures are the programs', not the scheduler's. The
  # X server and the programs inherit it; the kernel's real-time limit keeps
  # a share for everything else.
  chrt -f -p 5 $$ >/dev/null 2>&1 || renice -n -15 -p $$ >/dev/null 2>&1 || true
  if [[ ${A11Y:-1} == 0 ]]; then
    # A virtual X server of its own, no window manager (scripts/lib/session.sh).
    # shellcheck source=scripts/lib/session.sh
    source "$root/scripts/lib/session.sh"
    session_begin click
    session_start_x 1024x768x24
    export QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY DBUS_SESSION_BUS_ADDRESS
    bash "$0" "$build"
    exit
  fi
  exec bash "$root/scripts/e2e-session.sh" --timeout 3600 -- bash "$0" "$build"
fi

runs=${RUNS:-8}
clicks=${CLICKS:-40}
probe=$build/bench/click/click_probe
ours=${OURS:-$build/app/kelvo_utilities}
yardstick=${YARDSTICK:-$build/bench/click/minimal_conversion_qt}
source "$root/bench/startup/alternate.sh"  # median

# The times of one run, one a line.
run_clicks() {
  "$probe" "$clicks" "$1" | tr ' ' '\n' | sed -n 's/^click_ms=//p'
}

all_ours=$(mktemp)
all_min=$(mktemp)
ratios=()
trap 'rm -f "$all_ours" "$all_min"' EXIT
for ((i = 0; i < runs; ++i)); do
  a=$(run_clicks "$ours")
  b=$(run_clicks "$yardstick")
  echo "$a" >>"$all_ours"
  echo "$b" >>"$all_min"
  ratios+=("$(awk -v x="$(echo "$a" | median)" -v y="$(echo "$b" | median)" 'BEGIN {printf "%.3f", x / y}')")
done

# median, 90th percentile and maximum of one file of times
summary() {
  sort -g "$1" | grep -v '^$' | awk '{a[NR] = $1} END {
    printf "%8.2f %8.2f %8.2f %6d", (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2,
      a[int(NR * 0.9 + 0.999)], a[NR], NR }'
}
printf "%-24s %8s %8s %8s %6s\n" "click to result (ms)" median p90 max clicks
printf "%-24s %s\n" ours "$(summary "$all_ours")" yardstick "$(summary "$all_min")"
echo "ours: $ours"
echo "yardstick: $yardstick"
sorted=$(printf '%s\n' "${ratios[@]}" | sort -g)
echo "ratio per run pair: ${ratios[*]}"
echo "ratio: median $(echo "$sorted" | median), spread $(echo "$sorted" | head -n1)-$(echo "$sorted" | tail -n1)"
echo "($runs runs of $clicks clicks each, the programs alternating; a 60 Hz frame is 16.7 ms)"
