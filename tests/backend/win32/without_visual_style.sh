#!/usr/bin/env bash
# Runs a Windows program inside a Wine session whose prefix draws no visual
# style, as Windows draws none under a contrast theme (Wine has no contrast
# themes of its own). With --high-contrast-black the user has also picked
# Windows 10's "High Contrast Black" colours, written where the display
# settings keep them (HKCU\Control Panel\Colors) before the program starts,
# which reads them as it starts. KELVO_EXPECT_FACE names the button face
# the program should then paint its windows with: the prefix's own (Wine
# 8's #f5f5f5) or the theme's.
# Usage: without_visual_style.sh [--high-contrast-black] program [args...]
set -euo pipefail
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /t REG_SZ /d 0 /f \
  >/dev/null
face='#f5f5f5'
if [[ ${1:-} == --high-contrast-black ]]; then
  shift
  face='#000000'
  for colour in 'Window=0 0 0' 'WindowText=255 255 255' 'ButtonFace=0 0 0' 'ButtonText=255 255 255' \
                'GrayText=63 242 63' 'Hilight=26 235 255' 'HilightText=0 0 0' 'ButtonShadow=128 128 128' \
                'ButtonHilight=255 255 255'; do
    wine reg add 'HKCU\Control Panel\Colors' /v "${colour%%=*}" /t REG_SZ /d "${colour#*=}" /f >/dev/null
  done
fi
# Explorer, started with the session, put the style's colours where they
# outweigh the registry's until the wineserver ends: a fresh one reads them.
wineserver -k
wineserver -w
KELVO_EXPECT_FACE=$face exec bash "$(dirname "$0")/../../../scripts/wine-run.sh" "$@"
