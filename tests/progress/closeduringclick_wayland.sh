#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same under Wayland, through Qt's wayland platform in a private headless
# compositor: the slow window is asked to close as the compositor's close
# button asks (xdg_toplevel.close), once before the progress dialog shows
# and once while it shows; the program must end at once (well before the
# watchdog below) with status 0. The click's loop never ends on its own.
#
# closeduringclick_wayland.sh PROGRAM
set -u
program=$1

source "$(dirname "$0")/../support/wayland.sh"
private_wayland

failed=0
# close_during_click SECONDS: the close request that many seconds after the click.
close_during_click() {
  local after=$1 status
  QT_QPA_PLATFORM=wayland "$program" 2>"$tmp/program.log" &
  program_pid=$!
  wait_for_window Langsam || { echo "no window titled 'Langsam'"; cat "$tmp/program.log"; exit 1; }
  sleep 0.2
  # Start, a click without end, from the keyboard: the focus starts in the
  # first field, Start comes fourth after it. The first key of a new virtual
  # keyboard can arrive before its key map does: a shift goes first.
  wtype -k Shift_L -s 100 -k Tab -k Tab -k Tab -k Tab -k space
  sleep "$after"
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "the program ended before it was closed"; failed=1; return
  fi
  if [ "$after" != 0.1 ] && ! wait_for_window langsam; then
    echo "no progress dialog $after s into the click"; failed=1; return
  fi
  swaymsg '[title="^Langsam$"] kill' >/dev/null || { failed=1; return; }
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
