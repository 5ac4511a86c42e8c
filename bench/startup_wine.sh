#!/usr/bin/env bash
# Start-up time (process start -> launcher window mapped) and resident memory
# of kelvo_utilities.exe under Wine, side by side with a minimal Win32 program
# built the same way, both under one warm wineserver in a private prefix on a
# virtual X server with openbox (scripts/wine-session.sh). Median of RUNS runs
# each, the two programs started in pairs, and the median and spread of the
# pairs' start-up ratios; the host's map probe times them.
# Then how long each tool takes to open (bench/open/tool_open.exe).
#   bench/startup_wine.sh [mingw-build-dir] [map-probe]
# (defaults build/mingw-bench from `make bench-windows`, and the probe of
# build/bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/mingw-bench}")
probe=$(realpath "${2:-$root/build/bench/bench/startup/map_probe}")
runs=${RUNS:-15}
settle_ms=${SETTLE_MS:-500}
ours=$build/app/kelvo_utilities.exe
yardstick=$build/bench/startup/minimal_win32_window.exe
for file in "$probe" "$ours" "$yardstick"; do
  [[ -f $file ]] || { echo "startup_wine: $file is missing (make bench-windows)" >&2; exit 1; }
done
if [[ -z ${KELVO_WINE_SESSION:-} ]]; then
  exec bash "$root/scripts/wine-session.sh" bash "$0" "$build" "$probe"
fi

# Both programs as shipped: stripped, as the installer and the .zip carry
# them (the build's copies have debug sections).
shipped() {
  x86_64-w64-mingw32-strip -o "$KELVO_WINE_SESSION/$(basename "$1")" "$1"
  echo "$KELVO_WINE_SESSION/$(basename "$1")"
}
ours=$(shipped "$ours")
yardstick=$(shipped "$yardstick")

# The first start of each loads Wine's DLLs into the page cache and fills the
# prefix's registry; it is not counted.
for name in ours yardstick; do "$probe" "$settle_ms" wine "${!name}" >/dev/null; done

source "$root/bench/startup/alternate.sh"
measure_alternating "$probe" "$settle_ms" wine
awk -v mo="$m_ours" -v mm="$m_min" -v ro="$r_ours" -v rm="$r_min" \
  -v so="$(stat -c %s "$ours")" -v sm="$(stat -c %s "$yardstick")" 'BEGIN {
  printf "%-26s %10s %15s %10s\n", "program (under Wine)", "map (ms)", "resident (MiB)", "size (KiB)"
  printf "%-26s %10.1f %15.1f %10.0f\n", "kelvo_utilities.exe", mo, ro / 1024, so / 1024
  printf "%-26s %10.1f %15.1f %10.0f\n", "minimal_win32_window.exe", mm, rm / 1024, sm / 1024
  printf "%-26s %9.2fx %14.2fx %9.2fx\n", "ratio of the medians", mo / mm, ro / rm, so / sm
}'
report_ratio
echo "(median of $runs runs each; resident memory of the Wine process read ${settle_ms} ms after mapping;
size of the stripped .exe, as the installer and the .zip ship it)"

# Each tool opened from the launcher, timed in the program's own process.
opener=$build/bench/open/tool_open.exe
if [[ -f $opener ]]; then
  echo "opening each tool from the launcher (click to shown, ${OPENINGS:-21} openings each):"
  wine "$opener" "${OPENINGS:-21}" | tr -d '\r'
fi
