# shellcheck shell=bash disable=SC2317
# (SC2317: the functions below run from a trap and through session_wait.)
# A throw-away session for scripts that run programs on a virtual desktop:
# a work folder, a virtual X server, the openbox window manager, bounded
# waits and runs, and a teardown that ends everything it started by process
# id, whatever the command did. Sourced, not run:
#   source scripts/lib/session.sh
#   session_begin <name>              work folder $session_work, teardown on exit
#   session_start_x <WxHxD> [:N]      Xvfb; exports DISPLAY
#   session_start_wm [config]         openbox, and the wait until it manages
#   session_track <pid>               ended at teardown, newest first
#   session_run <seconds> command...  bounded run; returns its status
# A script may define session_before_teardown (e.g. to end a wineserver
# before the X server goes).

session_name=session
session_work=
session_pids=()

session_fail() { echo "$session_name: $*" >&2; exit 1; }

# Runs command (a program or a function, output discarded) every tenth of a
# second until it succeeds, for at most <seconds>; fails if it never did.
session_wait() {
  local tenths=$(($1 * 10)) i
  shift
  for ((i = 0; i < tenths; ++i)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

session_alive() { kill -0 "$1" 2>/dev/null; }
session_gone() { ! kill -0 "$1" 2>/dev/null; }

session_track() { session_pids+=("$1"); }

# The children of a process, from /proc (a bare system may lack ps).
session_children_of() {
  local stat line fields
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    read -ra fields <<<"${line##*) }"
    [[ ${fields[1]} == "$1" ]] && { stat=${stat#/proc/}; echo "${stat%/stat}"; }
  done
}

session_teardown() {
  local i pid child
  if declare -F session_before_teardown >/dev/null; then session_before_teardown || true; fi
  # Newest first: the programs go before the servers they use.
  for ((i = ${#session_pids[@]} - 1; i >= 0; --i)); do
    pid=${session_pids[i]}
    for child in $(session_children_of "$pid"); do kill "$child" 2>/dev/null || true; done
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${session_pids[@]}"; do
    session_wait 3 session_gone "$pid" || kill -9 "$pid" 2>/dev/null || true
  done
  [[ -z $session_work ]] || rm -rf "$session_work"
}

# session_begin <name>: the work folder and the teardown on exit; <name>
# prefixes every message.
session_begin() {
  session_name=$1
  session_work=$(mktemp -d "/tmp/kelvo-$1.XXXXXX")
  trap session_teardown EXIT
  trap 'exit 130' INT TERM
}

# session_start_x <WxHxD> [:N]: a virtual X server, exported as DISPLAY. The
# server picks a free display number itself and reports it once it accepts
# clients (-displayfd); a pinned :N must answer and be ours.
session_start_x() {
  local screen=$1 display=${2:-}
  local where=(-displayfd 1)
  [[ -z $display ]] || where=("$display")
  # No key repeat (-r): on a busy machine a synthetic key's release can come
  # later than the repeat delay, and the key would be typed twice.
  Xvfb "${where[@]}" -screen 0 "$screen" -nolisten tcp -noreset -r \
    >"$session_work/display" 2>"$session_work/xvfb.log" &
  session_track $!
  if [[ -n $display ]]; then
    # Another X server on that number would answer too: ours must still live.
    if ! session_wait 10 xdpyinfo -display "$display" || ! session_alive "${session_pids[-1]}"; then
      cat "$session_work/xvfb.log" >&2
      session_fail "Xvfb did not start on $display"
    fi
  else
    session_wait 10 test -s "$session_work/display" \
      || { cat "$session_work/xvfb.log" >&2; session_fail "Xvfb did not start"; }
    display=:$(head -n1 "$session_work/display")
  fi
  export DISPLAY=$display
}

session_wm_managing() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# session_start_wm [config]: openbox on DISPLAY (its stock configuration
# unless given one), and the wait until it manages the screen.
# shellcheck disable=SC2120  # (the configuration is optional)
session_start_wm() {
  local config=()
  [[ -z ${1:-} ]] || config=(--config-file "$1")
  openbox --sm-disable "${config[@]}" >"$session_work/openbox.log" 2>&1 &
  session_track $!
  session_wait 10 session_wm_managing \
    || { cat "$session_work/openbox.log" >&2; session_fail "openbox did not start"; }
}

# session_run <seconds> command...: runs command, killed if it takes longer
# (and 10 s later if it ignores that); returns its status, 124 on timeout.
session_run() {
  local limit=$1 rc=0
  shift
  timeout --kill-after=10 "$limit" "$@" || rc=$?
  [[ $rc -ne 124 ]] || echo "$session_name: the command took longer than ${limit}s" >&2
  return "$rc"
}
