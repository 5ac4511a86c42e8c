#!/usr/bin/env bash
# shellcheck disable=SC2317
# (SC2317: the functions below run from a trap and through wait_for.)
# Runs one command inside a throw-away desktop session: a virtual X server,
# a D-Bus session bus, the accessibility (AT-SPI) bus and, with --wm, the
# openbox window manager, so that windows get frames and titles. Everything
# started here is ended again by its process id, whatever the command did.
# Usage: scripts/e2e-session.sh [--wm] [--screen WxHxD] [--timeout SECONDS] -- command [args...]
# The command sees DISPLAY, DBUS_SESSION_BUS_ADDRESS and a Qt set up for xcb
# with its accessibility bridge on; its exit status is the script's.
set -euo pipefail

want_wm=0
screen=1024x768x24
limit=240
while [[ $# -gt 0 ]]; do
  case $1 in
    --wm) want_wm=1; shift ;;
    --screen) screen=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || { echo "usage: $0 [--wm] [--screen WxHxD] [--timeout S] -- command..." >&2; exit 2; }

fail() { echo "e2e-session: $*" >&2; exit 1; }
# Polls a command for up to $1 tenths of a second.
wait_for() {
  local tenths=$1 i; shift
  for ((i = 0; i < tenths; ++i)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

work=$(mktemp -d /tmp/kelvo-e2e.XXXXXX)
pids=()
# The children of a process, from /proc (a bare system may lack ps).
children_of() {
  local stat line fields
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    read -ra fields <<<"${line##*) }"
    [[ ${fields[1]} == "$1" ]] && { stat=${stat#/proc/}; echo "${stat%/stat}"; }
  done
}
teardown() {
  local pid child
  # Newest first, so that the buses go after the programs that use them.
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
    pid=${pids[i]}
    for child in $(children_of "$pid"); do kill "$child" 2>/dev/null || true; done
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait_for 30 bash -c "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap teardown EXIT
trap 'exit 130' INT TERM

# Private runtime folder: the accessibility bus puts its socket there.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY NO_AT_BRIDGE

# The X server picks a free display number itself and reports it when ready.
Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset >"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 100 test -s "$work/display" || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[[ -n ${bus_pid:-} ]] || fail "the D-Bus session bus did not start"
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
a11y_call() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"
}
# Asking the bus who owns the name, rather than calling it, keeps D-Bus from
# starting a second launcher of its own.
launcher_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
if ! { wait_for 100 launcher_up && wait_for 50 a11y_call org.a11y.Bus.GetAddress; }; then
  cat "$work/atspi.log" >&2
  fail "the AT-SPI bus did not start"
fi
# Toolkits that watch the switch, rather than the variable below, turn on too.
a11y_call org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

if ((want_wm)); then
  # The stock configuration (keys, title bar buttons), with titles set in the
  # narrower Liberation Sans so that a small window's title is not cut short.
  sed 's|<name>sans</name>|<name>Liberation Sans</name>|' /etc/xdg/openbox/rc.xml >"$work/openbox.xml"
  openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 100 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
    || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
rc=0
timeout --kill-after=10 "$limit" "$@" || rc=$?
[[ $rc -ne 124 ]] || echo "e2e-session: the command took longer than ${limit}s" >&2
exit "$rc"
