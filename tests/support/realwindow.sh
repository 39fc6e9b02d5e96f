#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program in a real window on a private Xvfb display, waits for its
# window by its caption, optionally types into it, clicks its close button
# and checks that the program ends with status 0. Ends everything it started.
#
# realwindow.sh PROGRAM WINDOW_FACTS [SCREENSHOT.png]
#   WINDOW_FACTS: the window_facts tool of the build, which tells the caption
#   of the program's window and where its close button is; the program is
#   known to it by PROGRAM's file name.
set -u
program=$1 facts=$2 shot=${3:-}

caption= close_x= close_y=
{ read -r caption && read -r close_x close_y; } < <(QT_QPA_PLATFORM=offscreen "$facts" "$(basename "$program")")
[ -n "$close_y" ] || { echo "window_facts told nothing of $(basename "$program")'s window"; exit 1; }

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
