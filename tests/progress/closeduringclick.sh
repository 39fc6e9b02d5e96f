#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Closes the slow window as the window manager does while its click runs,
# once before the progress dialog shows and once while it shows: the
# program must end at once (well before the watchdog below) with status 0.
# The click's loop never ends on its own.
#
# closeduringclick.sh PROGRAM WMCLOSE
set -u
program=$1 wmclose=$2

source "$(dirname "$0")/../support/xvfb.sh"
private_display

failed=0
# close_during_click SECONDS: the close request that many seconds after the click.
close_during_click() {
  local after=$1 window status
  QT_QPA_PLATFORM=xcb "$program" 2>"$tmp/program.log" &
  program_pid=$!
  window=$(find_window --name '^Langsam$')
  [ -n "$window" ] || { echo "no window titled 'Langsam'"; cat "$tmp/program.log"; exit 1; }
  sleep 0.2
  xdotool mousemove --window "$window" 240 20 click 1   # Start: a click without end
  sleep "$after"
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "the program ended before it was closed"; failed=1; return
  fi
  "$wmclose" "$window" || { failed=1; return; }
  # The click ends at its next slice; 10 s is only the limit of waiting.
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "close request $after s into the click: the program still runs 10 s later"
    kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null; program_pid=; failed=1; return
  fi
  wait "$program_pid"; status=$?
  program_pid=
  if [ "$status" -ne 0 ]; then
    echo "close request $after s into the click: exit status $status"; cat "$tmp/program.log"; failed=1; return
  fi
  echo "close request $after s into the click: ended with status 0"
}

close_during_click 0.1   # before the dialog shows
close_during_click 1     # while the window-modal dialog shows
exit $failed
