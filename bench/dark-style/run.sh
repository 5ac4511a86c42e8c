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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What Qt reports, beside what the windows show.
qt=/usr/include/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6
g++ -std=c++20 -fPIC -o "$work/palette_probe" bench/dark-style/palette_probe.cpp \
  -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" -I"$qt/QtWidgets" -lQt6Widgets -lQt6Gui -lQt6Core
for step in "/usr/bin/python3 -B bench/dark-style/dark_style.py --program $program" \
            "$work/palette_probe"; do
  # A home of its own each time: dconf keeps the settings there.
  rm -rf "${work:?}/home"
  mkdir "$work/home"
  # shellcheck disable=SC2086 # (the step is a command and its arguments)
  HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CURRENT_DESKTOP=GNOME \
    bash scripts/e2e-session.sh --wm --timeout 120 -- $step
done
