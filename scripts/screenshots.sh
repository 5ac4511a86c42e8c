#!/usr/bin/env bash
# Takes the README's screenshots (docs/screenshots/launcher.png,
# conversion.png, loan.png, card.png): the program runs on a virtual X
# server under openbox, each window is shown with a worked example and
# cropped to its frame. --dark: the same under qt6ct's "darker" colour
# scheme, picked as a user without a desktop's own Qt settings picks one
# (dark-launcher.png, ...).
# Usage: scripts/screenshots.sh [--dark] [build-dir]     (default: build/default)
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=
if [[ ${1:-} == --dark ]]; then
  shift
  scheme=/usr/share/qt6ct/colors/darker.conf
  [[ -f $scheme ]] || { echo "screenshots: --dark needs qt6ct ($scheme is missing)" >&2; exit 1; }
  config=$(mktemp -d)
  trap 'rm -rf "$config"' EXIT
  mkdir "$config/qt6ct"
  printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$scheme" >"$config/qt6ct/qt6ct.conf"
  export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$config
  prefix=dark-
fi
build=${1:-build/default}
program=$build/app/kelvo_utilities
[[ -x $program ]] || { echo "screenshots: build the program first ($program is missing)" >&2; exit 1; }

bash scripts/e2e-session.sh --wm --timeout 120 -- \
  /usr/bin/python3 -B tests/e2e/linux/screenshots.py --program "$program" --out docs/screenshots --prefix "$prefix"
ls -l docs/screenshots/"$prefix"*.png
