#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program in a real window with Qt's accessibility bridge on, inside a
# private D-Bus session with its own accessibility bus and registry and a
# private Xvfb, and lets a Python driver work it through AT-SPI. The driver
# ends by pressing the close button; the program must then end with status 0.
# Ends everything it started.
#
# a11y_session.sh PROGRAM DRIVER.py ARGS...
set -u
program=$1 driver=$2
shift 2
python=/usr/bin/python3  # the system's Python, which has pyatspi

if [ -z "${A11Y_SESSION_INSIDE:-}" ]; then
  for tool in dbus-run-session Xvfb /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "missing $tool (dbus, xvfb, at-spi2-core)"; exit 1; }
  done
  "$python" -c 'import pyatspi' 2>/dev/null || { echo "missing pyatspi (python3-pyatspi)"; exit 1; }
  # The session bus lives as long as this call; the accessibility bus is started below.
  A11Y_SESSION_INSIDE=1 exec dbus-run-session -- "$0" "$program" "$driver" "$@"
fi

tmp=$(mktemp -d)
xvfb_pid= launcher_pid= program_pid=
cleanup() {
  for pid in $program_pid $launcher_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$tmp" || exit 1

# The accessibility bus; its registry is started on it on first use.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$tmp/launcher.log" &
launcher_pid=$!
bus_owned() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
wait_until bus_owned || { echo "no accessibility bus"; cat "$tmp/launcher.log"; exit 1; }
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" 2>"$tmp/program.log" &
program_pid=$!

# PROGRAM_PID: the driver need not wait for a program that has ended.
PROGRAM_PID=$program_pid "$python" "$driver" "$@"
driver_status=$?

if ! wait_until ended "$program_pid"; then
  echo "program still running $PATIENCE s after the driver ended"
  exit 1
fi
wait "$program_pid"
status=$?
program_pid=
echo "program exit status $status"
[ "$driver_status" -eq 0 ] && [ "$status" -eq 0 ] || { cat "$tmp/program.log"; exit 1; }
