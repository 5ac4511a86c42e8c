#!/usr/bin/env bash
# Takes the README's screenshots (docs/screenshots/launcher.png,
# conversion.png, loan.png, card.png): the program runs on a virtual X
# server under openbox, each window is shown with a worked example and
# cropped to its frame.
# Usage: scripts/screenshots.sh [build-dir]     (default: build/default)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
program=$build/app/kelvo_utilities
[[ -x $program ]] || { echo "screenshots: build the program first ($program is missing)" >&2; exit 1; }

bash scripts/e2e-session.sh --wm --timeout 120 -- \
  /usr/bin/python3 -B tests/e2e/linux/screenshots.py --program "$program" --out docs/screenshots
ls -l docs/screenshots/*.png
