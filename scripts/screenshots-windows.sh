#!/usr/bin/env bash
# Screenshots of kelvo_utilities.exe under Wine at several screen densities:
# for each dpi a fresh Wine session (scripts/wine-session.sh: private prefix,
# one wineserver, Xvfb with openbox) whose LogPixels is set before the program
# starts; the launcher and each tool, opened and filled in from the keyboard
# through xdotool, are taken with the window manager's frame.
#   scripts/screenshots-windows.sh [exe] [out-dir]
# (defaults build/mingw/app/kelvo_utilities.exe and docs/screenshots). DPIS
# lists the densities (default "96 144"); 96 dpi gives windows-<name>.png,
# the others windows-<percent>-<name>.png.
set -euo pipefail
cd "$(dirname "$0")/.."

LAUNCHER='Kelvo Utilities 1.0'
CONVERSION='Kelvo Desktop Metric Conversion Calculator 1.0'
LOAN='Kelvo Loan Repayment Calculator'
CARD='Credit Card Validator'

# The X window titled exactly $1, once it is shown.
window_id() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [[ -n $id ]] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "screenshots-windows: no window \"$1\" appeared" >&2
  return 1
}

keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }

# Starts the program, opens the launcher's button $1 (0-based, by Tab) and
# fills the tool in with the keys that follow it in $2 (a function name).
take() {
  local name=$1 tabs=$2 caption=$3 fill=$4 file id pid
  wine "$exe" >/dev/null 2>&1 &
  pid=$!
  id=$(window_id "$LAUNCHER")
  sleep 0.5
  if [[ $tabs -ge 0 ]]; then
    for ((i = 0; i < tabs; ++i)); do keys Tab; done
    keys space
    id=$(window_id "$caption")
    sleep 0.5
    "$fill"
  fi
  xdotool mousemove 0 0
  sleep 0.5
  file=$out/windows-$name.png
  [[ $dpi -eq 96 ]] || file=$out/windows-$((dpi * 100 / 96))-$name.png
  python3 -B tests/e2e/shared/xgrab.py "$file" --window "$id"
  echo "$file"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

fill_none() { :; }
fill_conversion() { type_text 12; keys Tab space; }
# Principal, rate and term, then from the checked "yearly" down to "monthly".
fill_loan() {
  type_text 1000; keys Tab; type_text 12; keys Tab; type_text 1
  keys Tab Down Down Down Down Down Tab space
}
fill_card() { keys Home; type_text 4111111111111111; keys Tab space; }

inside() {
  dpi=$1 exe=$2 out=$3
  bash scripts/wine-set-dpi.sh "$dpi" 2>/dev/null
  # Each Windows process reads the density when it starts.
  take launcher -1 "$LAUNCHER" fill_none
  take conversion 0 "$CONVERSION" fill_conversion
  take loan 1 "$LOAN" fill_loan
  take card 2 "$CARD" fill_card
}

if [[ ${1:-} == --inside ]]; then
  inside "$2" "$3" "$4"
  exit 0
fi
exe=$(realpath "${1:-build/mingw/app/kelvo_utilities.exe}")
out=${2:-docs/screenshots}
[[ -f $exe ]] || { echo "screenshots-windows: build the program first ($exe is missing)" >&2; exit 1; }
mkdir -p "$out"
out=$(realpath "$out")
for dpi in ${DPIS:-96 144}; do
  bash scripts/wine-session.sh bash "$0" --inside "$dpi" "$exe" "$out"
done
ls -l "$out"/windows-*.png
