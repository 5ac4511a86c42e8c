#!/usr/bin/env bash
# shellcheck disable=SC2317
# (SC2317: the functions below run through session_wait.)
# Runs one command inside a throw-away desktop session: a virtual X server,
# a D-Bus session bus, the accessibility (AT-SPI) bus and, with --wm, the
# openbox window manager, so that windows get frames and titles. Everything
# started here is ended again by its process id, whatever the command did
# (scripts/lib/session.sh).
# Usage: scripts/e2e-session.sh [--wm] [--screen WxHxD] [--timeout SECONDS] -- command [args...]
# The command sees DISPLAY, DBUS_SESSION_BUS_ADDRESS and a Qt set up for xcb
# with its accessibility bridge on; its exit status is the script's.
set -euo pipefail
# shellcheck source=scripts/lib/session.sh
source "$(dirname "$0")/lib/session.sh"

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

session_begin e2e-session

# Private runtime folder: the accessibility bus puts its socket there.
export XDG_RUNTIME_DIR=$session_work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY NO_AT_BRIDGE

session_start_x "$screen"

{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[[ -n ${bus_pid:-} ]] || session_fail "the D-Bus session bus did not start"
session_track "$bus_pid"
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$session_work/atspi.log" 2>&1 &
session_track $!
a11y_call() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@"
}
# Asking the bus who owns the name, rather than calling it, keeps D-Bus from
# starting a second launcher of its own.
launcher_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
if ! { session_wait 10 launcher_up && session_wait 5 a11y_call org.a11y.Bus.GetAddress; }; then
  cat "$session_work/atspi.log" >&2
  session_fail "the AT-SPI bus did not start"
fi
# Toolkits that watch the switch, rather than the variable below, turn on too.
a11y_call org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

if ((want_wm)); then
  # The stock configuration (keys, title bar buttons), with titles set in the
  # narrower Liberation Sans so that a small window's title is not cut short.
  sed 's|<name>sans</name>|<name>Liberation Sans</name>|' /etc/xdg/openbox/rc.xml >"$session_work/openbox.xml"
  session_start_wm "$session_work/openbox.xml"
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
rc=0
session_run "$limit" "$@" || rc=$?
exit "$rc"
