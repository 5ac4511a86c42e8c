#!/usr/bin/env bash
# Runs a Windows program inside a Wine session whose X screen is split into
# two monitors side by side (RandR monitors on the virtual X server's one
# screen), and tells it so in KELVO_EXPECT_MONITORS.
# Usage: two_monitors.sh program [args...]
set -euo pipefail
read -r width height < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
half=$((width / 2))
xrandr --setmonitor kelvo-left "$half/300x$height/300+0+0" screen >/dev/null
xrandr --setmonitor kelvo-right "$half/300x$height/300+$half+0" none >/dev/null
# Wine's RandR code lists outputs, not monitors; its Xinerama code lists
# the monitors (the X server answers Xinerama from RandR). Wine reads them
# as it starts: a fresh server, then.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null
wineserver -k
wineserver -w
wineserver -p
KELVO_EXPECT_MONITORS=2 exec bash "$(dirname "$0")/../../../scripts/wine-run.sh" "$@"
