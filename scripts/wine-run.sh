#!/usr/bin/env bash
# Runs one Windows program under Wine: the cross build's test launcher
# (CMAKE_CROSSCOMPILING_EMULATOR). It uses the prefix, wineserver and
# display of the session that scripts/wine-session.sh set up, so a test
# run starts Wine once, not once per test.
set -euo pipefail
if [[ -z "${KELVO_WINE_SESSION:-}" ]]; then
  echo "wine-run.sh: no Wine session; run the tests through scripts/wine-session.sh" \
       "(make test-windows does)" >&2
  exit 2
fi
exec wine "$@"
