#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Closes the slow window as the window manager does while its click runs,
# once as soon as the click runs (before the progress dialog shows) and once
# while the dialog shows: the program must end with status 0. The click's
# loop never ends on its own.
#
# closeduringclick.sh PROGRAM WMCLOSE
set -u
program=$1 wmclose=$2

source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/programends.sh"
private_display

failed=0
click_running() { grep -qx Start "$tmp/program.out" || ended "$program_pid"; }
dialog_shown() { [ -n "$(xdotool search --onlyvisible --name '^langsam$' 2>/dev/null)" ]; }
dialog_or_end() { dialog_shown || ended "$program_pid"; }

# close_during_click WHEN: the close request at once ("early") or once the dialog shows ("dialog").
close_during_click() {
  local when=$1 window
  QT_QPA_PLATFORM=xcb "$program" >"$tmp/program.out" 2>"$tmp/program.log" &
  program_pid=$!
  window=$(find_window --name '^Langsam$')
  [ -n "$window" ] || { echo "no window titled 'Langsam'"; cat "$tmp/program.log"; exit 1; }
  sleep 0.2
  xdotool mousemove --window "$window" 240 20 click 1   # Start: a click without end
  wait_until click_running
  if ! running "$program_pid" || ! grep -qx Start "$tmp/program.out"; then
    echo "$when: the click on Start did not run"; cat "$tmp/program.log"; failed=1; return
  fi
  if [ "$when" = early ] && dialog_shown; then
    echo "early: the dialog showed before the close request could go out (a busy machine); closed with the dialog instead"
  fi
  if [ "$when" = dialog ]; then
    wait_until dialog_or_end
    dialog_shown || { echo "dialog: no progress dialog during the click"; failed=1; return; }
  fi
  "$wmclose" "$window" || { failed=1; return; }
  program_ends "$when" || failed=1
}

close_during_click early    # before the dialog shows
close_during_click dialog   # while the window-modal dialog shows
exit $failed
