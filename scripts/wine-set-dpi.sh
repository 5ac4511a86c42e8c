#!/usr/bin/env bash
# Sets the desktop's dpi in the running Wine session's prefix: LogPixels,
# what the display settings' scale writes. Each Windows process reads it
# when it starts. The one place that writes it, for the dpi tests and the
# screenshots alike.
# Usage: wine-set-dpi.sh DPI
set -euo pipefail
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
