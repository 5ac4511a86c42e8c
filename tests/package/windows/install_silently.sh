#!/usr/bin/env bash
# Inside a Wine session (scripts/wine-session.sh): installs the installer
# silently for the current user, as Windows 10, and copies the files it wrote
# (the program and the uninstaller, as the installer wrote them out) to
# <out-dir>.
# Usage: install_silently.sh <installer.exe> <out-dir>
set -euo pipefail
installer=$1
out=$2
[[ -n ${WINEPREFIX:-} ]] || { echo "install_silently: run inside scripts/wine-session.sh" >&2; exit 2; }

# Wine reports an older Windows than the installer accepts.
wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
rc=0
timeout 300 wine "$installer" /S /CurrentUser >/dev/null 2>&1 || rc=$?
[[ $rc -eq 0 ]] || { echo "install_silently: the installer ended with status $rc" >&2; exit 1; }

folders=()
mapfile -t folders < <(find "$WINEPREFIX/drive_c/users" -type d -path '*/Programs/Kelvo Utilities')
[[ ${#folders[@]} -eq 1 ]] || { echo "install_silently: no single install folder: ${folders[*]}" >&2; exit 1; }
mkdir -p "$out"
cp "${folders[0]}"/*.exe "$out/"
ls "$out"
