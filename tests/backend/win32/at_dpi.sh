#!/usr/bin/env bash
# Runs a Windows program inside a Wine session with the desktop at another
# dpi: sets the prefix's LogPixels (what the display settings' scale
# writes), then starts the program, which may read the dpi it expects from
# KELVO_EXPECT_DPI.
# Usage: at_dpi.sh DPI program [args...]
set -euo pipefail
dpi=$1
shift
scripts=$(dirname "$0")/../../../scripts
bash "$scripts/wine-set-dpi.sh" "$dpi"
KELVO_EXPECT_DPI=$dpi exec bash "$scripts/wine-run.sh" "$@"
