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
# The program's output goes through a file, not straight to the caller: a
# program that opens a window starts Wine's desktop process, which inherits
# its output and lives on for a while after the program ends; ctest would
# wait for that pipe to close, some twenty seconds per window test.
out=$(mktemp "$KELVO_WINE_SESSION/run.XXXXXX")
err=$(mktemp "$KELVO_WINE_SESSION/run.XXXXXX")
# KELVO_WINE_HEAP_CHECK=1 (the checked test run): Wine's heap validates the
# block given to every heap call, keeps guard bytes after each block and
# fills freed ones, and says what it finds on its heap channel; any such
# line fails the run, whatever the program's status.
heap_check=${KELVO_WINE_HEAP_CHECK:-0}
((heap_check)) && export WINEDEBUG=-all,err+heap,warn+heap
rc=0
wine "$@" >"$out" 2>"$err" || rc=$?
cat "$out"
cat "$err" >&2
if ((heap_check)) && grep -Eq '^[0-9a-f]+:(err|warn):heap:' "$err"; then
  echo "wine-run.sh: Wine's heap checks found a fault (the heap lines above)" >&2
  ((rc)) || rc=1
fi
rm -f "$out" "$err"
exit "$rc"
