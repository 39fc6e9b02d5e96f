#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program in a real window on a private Xvfb display, waits for its
# window by its caption, optionally types into it, clicks its close button and
# checks that the program ends with status 0. Ends everything it started.
#
# realwindow.sh PROGRAM CAPTION CLOSE_X CLOSE_Y [SCREENSHOT.png]
#   CLOSE_X, CLOSE_Y: a point on the close button, in client coordinates.
set -u
program=$1 caption=$2 close_x=$3 close_y=$4 shot=${5:-}

source "$(dirname "$0")/xvfb.sh"
private_display

QT_QPA_PLATFORM=xcb "$program" 2>"$tmp/program.log" &
program_pid=$!

window=$(find_window --name "^${caption}\$")
[ -n "$window" ] || { echo "no window titled '$caption'"; cat "$tmp/program.log"; exit 1; }
name=$(xdotool getwindowname "$window")
[ "$name" = "$caption" ] || { echo "window title is '$name', not '$caption'"; exit 1; }
echo "window '$name' is up"

sleep 0.3
if [ -n "$shot" ] && command -v import >/dev/null; then
  import -window root "$shot" && echo "screenshot: $shot"
fi

xdotool mousemove --window "$window" "$close_x" "$close_y" click 1
if ! wait_until ended "$program_pid"; then echo "still running $PATIENCE s after a click on the close button"; exit 1; fi
wait "$program_pid"
status=$?
program_pid=
echo "exit status $status"
[ "$status" -eq 0 ]
