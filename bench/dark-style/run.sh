#!/usr/bin/env bash
# Measures whether the program follows GNOME's dark style
# (org.gnome.desktop.interface color-scheme 'prefer-dark'), read through the
# desktop portal (xdg-desktop-portal with its GTK backend, settings in dconf),
# with Qt's GTK platform theme and with Qt's own GNOME theme (what Qt uses on
# GNOME without the plug-in). Prints the launcher's face colour in each case.
# Installs the packages of scripts/gnome-dark-packages.txt. Not part of CI.
# Usage: bench/dark-style/run.sh [program]   (default: build/default/app/kelvo_utilities)
set -euo pipefail
cd "$(dirname "$0")/../.."

program=$(realpath "${1:-build/default/app/kelvo_utilities}")
[[ -x $program ]] || { echo "dark-style: no program $program" >&2; exit 1; }
bash scripts/install-deps.sh scripts/gnome-dark-packages.txt
echo "Qt $(dpkg-query -W -f='${Version}' libqt6core6t64 2>/dev/null || dpkg-query -W -f='${Version}' libqt6core6)"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for theme in "" gnome; do
  # A fresh home each time: dconf keeps its settings there.
  rm -rf "${home:?}"/*
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CURRENT_DESKTOP=GNOME \
    QT_QPA_PLATFORMTHEME=$theme \
    bash scripts/e2e-session.sh --wm --timeout 120 -- \
    /usr/bin/python3 -B bench/dark-style/dark_style.py --program "$program"
done
