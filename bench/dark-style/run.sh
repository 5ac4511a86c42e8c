#!/usr/bin/env bash
# Measures whether the program follows GNOME's dark style
# (org.gnome.desktop.interface color-scheme 'prefer-dark'), read through the
# desktop portal (xdg-desktop-portal with its GTK backend, settings in dconf),
# as a GNOME session starts it (XDG_CURRENT_DESKTOP=GNOME: Qt picks its GTK
# platform theme when qt6-gtk-platformtheme is installed, its own GNOME theme
# when not; run it with and without that package). Prints the launcher's face
# colour in each case. Installs the packages of
# scripts/gnome-dark-packages.txt. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/../.."

program=$(realpath "${1:-build/default/app/kelvo_utilities}")
[[ -x $program ]] || { echo "dark-style: no program $program" >&2; exit 1; }
bash scripts/install-deps.sh scripts/gnome-dark-packages.txt
echo "Qt $(dpkg-query -W -f='${Version}' libqt6core6t64 2>/dev/null || dpkg-query -W -f='${Version}' libqt6core6)"

plugin=without
dpkg-query -W -f='${Status}' qt6-gtk-platformtheme 2>/dev/null | grep -q 'install ok installed' && plugin=with
echo "$plugin qt6-gtk-platformtheme"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A home of its own: dconf keeps the settings there.
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CURRENT_DESKTOP=GNOME \
  bash scripts/e2e-session.sh --wm --timeout 120 -- \
  /usr/bin/python3 -B bench/dark-style/dark_style.py --program "$program"
