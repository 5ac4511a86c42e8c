#!/usr/bin/env bash
# shellcheck disable=SC2317
# (SC2317: session_before_teardown runs from the session's trap.)
# Runs one command inside a throw-away Wine session: a private 64-bit
# prefix made for this run, one persistent wineserver that every Windows
# program of the run shares, and a virtual X server with the openbox window
# manager for the programs that open windows. Everything started here is
# ended again, whatever the command did (scripts/lib/session.sh).
# Usage: scripts/wine-session.sh command [args...]
# The command sees WINEPREFIX, DISPLAY and KELVO_WINE_SESSION (which
# scripts/wine-run.sh, the cross build's test launcher, looks for); its exit
# status is the script's. KELVO_WINE_DISPLAY (e.g. ":41") pins the X display
# number, otherwise the X server picks a free one; KELVO_WINE_SESSION_TIMEOUT
# bounds the command (seconds, default 3600).
set -euo pipefail
# shellcheck source=scripts/lib/session.sh
source "$(dirname "$0")/lib/session.sh"
[[ $# -gt 0 ]] || { echo "usage: $0 command [args...]" >&2; exit 2; }
limit=${KELVO_WINE_SESSION_TIMEOUT:-3600}

wine_up=0
# Wine first: its programs are clients of the X server.
session_before_teardown() {
  if ((wine_up)); then
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
  fi
}
session_begin wine-session
session_start_x 1280x1024x24 "${KELVO_WINE_DISPLAY:-}"
session_start_wm

# A quiet prefix: no debug channels, no offer to install Mono or Gecko, no
# menu entries written into the user's desktop, and no debugger: a program
# that crashes (or traps, in the checked build) ends with its exception code
# at once, where Wine's debugger would wait on the test's time limit.
export WINEPREFIX=$session_work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"
mkdir -p "$WINEPREFIX"
wine_up=1
wineserver -p
timeout 300 wine wineboot --init >"$session_work/wineboot.log" 2>&1 \
  || { cat "$session_work/wineboot.log" >&2; session_fail "wineboot could not make the prefix"; }

export KELVO_WINE_SESSION=$session_work
rc=0
session_run "$limit" "$@" || rc=$?
exit "$rc"
