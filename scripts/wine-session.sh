#!/usr/bin/env bash
# shellcheck disable=SC2317
# (SC2317: teardown runs from a trap.)
# Runs one command inside a throw-away Wine session: a private 64-bit
# prefix made for this run, one persistent wineserver that every Windows
# program of the run shares, and a virtual X server with the openbox window
# manager for the programs that open windows. Everything started here is
# ended again, whatever the command did.
# Usage: scripts/wine-session.sh command [args...]
# The command sees WINEPREFIX, DISPLAY and KELVO_WINE_SESSION (which
# scripts/wine-run.sh, the cross build's test launcher, looks for); its exit
# status is the script's. KELVO_WINE_DISPLAY (e.g. ":41") pins the X display
# number, otherwise the X server picks a free one; KELVO_WINE_SESSION_TIMEOUT
# bounds the command (seconds, default 3600).
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 command [args...]" >&2; exit 2; }
limit=${KELVO_WINE_SESSION_TIMEOUT:-3600}

fail() { echo "wine-session: $*" >&2; exit 1; }
# Runs a shell condition until it holds, for at most $1 seconds.
settle() { timeout "$1" bash -c "until $2; do sleep 0.1; done" >/dev/null 2>&1; }

work=$(mktemp -d /tmp/kelvo-wine.XXXXXX)
pids=()
wine_up=0
teardown() {
  local pid
  # Wine first: its programs are clients of the X server.
  if ((wine_up)); then
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    settle 3 "! kill -0 $pid 2>/dev/null" || kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap teardown EXIT
trap 'exit 130' INT TERM

display_args=(-displayfd 1)
[[ -z ${KELVO_WINE_DISPLAY:-} ]] || display_args=("$KELVO_WINE_DISPLAY")
Xvfb "${display_args[@]}" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  >"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
if [[ -n ${KELVO_WINE_DISPLAY:-} ]]; then
  DISPLAY=$KELVO_WINE_DISPLAY
  # Another X server on that number would answer too: ours must still live.
  settle 10 "xdpyinfo -display $DISPLAY" && kill -0 "${pids[-1]}" 2>/dev/null \
    || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start on $DISPLAY"; }
else
  settle 10 "test -s $work/display" || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  DISPLAY=:$(head -n1 "$work/display")
fi
export DISPLAY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
settle 10 "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" \
  || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }

# A quiet prefix: no debug channels, no offer to install Mono or Gecko, and
# no menu entries written into the user's desktop.
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
wine_up=1
wineserver -p
timeout 300 wine wineboot --init >"$work/wineboot.log" 2>&1 \
  || { cat "$work/wineboot.log" >&2; fail "wineboot could not make the prefix"; }

export KELVO_WINE_SESSION=$work
rc=0
timeout --kill-after=10 "$limit" "$@" || rc=$?
[[ $rc -ne 124 ]] || echo "wine-session: the command took longer than ${limit}s" >&2
exit "$rc"
