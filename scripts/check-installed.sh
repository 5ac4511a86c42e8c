#!/usr/bin/env bash
# Installs the built Debian package with apt-get as a user would, starts the
# program the way the menu entry does (its Exec line) and drives it end to end
# through the X server and the accessibility tree, then removes the package.
# Changes the system: meant for CI's throwaway machine (root, or sudo).
# Usage: scripts/check-installed.sh [build-dir]   (default: build/release,
# after scripts/check-deb.sh has built the package there)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
app_id=io.kelvo.Utilities
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

debs=("$build"/kelvo-utilities_*.deb)
[[ -f ${debs[0]} ]] || { echo "check-installed: no package in $build" >&2; exit 1; }
deb=$(realpath "${debs[0]}")

remove() { "${sudo_cmd[@]}" apt-get remove -y -qq kelvo-utilities </dev/null >/dev/null || true; }
trap remove EXIT
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$deb" </dev/null

entry=/usr/share/applications/$app_id.desktop
[[ -f $entry ]] || { echo "check-installed: no menu entry $entry" >&2; exit 1; }
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
program=$(command -v "${exec_line%% *}") ||
  { echo "check-installed: the menu entry's command '$exec_line' is not on PATH" >&2; exit 1; }
echo "check-installed: the menu entry starts $program"
# The windows' icon is checked against the one the package installed.
icon=/usr/share/icons/hicolor/32x32/apps/$app_id.png
[[ -f $icon ]] || { echo "check-installed: no icon $icon" >&2; exit 1; }

for run in point comma; do
  rc=0
  bash scripts/e2e-session.sh --wm --timeout 150 -- \
    /usr/bin/python3 -B tests/e2e/linux/run_e2e.py "$run" --program "$program" \
    --icon "$icon" --desktop-entry "$entry" --artifacts "$build/e2e-installed" || rc=$?
  if [[ $rc -eq 77 ]]; then
    echo "check-installed: the $run run was skipped"
  elif [[ $rc -ne 0 ]]; then
    exit "$rc"
  fi
done
echo "check-installed: the installed program works from its menu entry"
