#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same under Wayland, through Qt's wayland platform in a private headless
# compositor: the slow window is asked to close as the compositor's close
# button asks (xdg_toplevel.close), once as soon as the click runs (before
# the progress dialog shows) and once while the dialog shows; the program
# must end with status 0. The click's loop never ends on its own.
#
# closeduringclick_wayland.sh PROGRAM
set -u
program=$1

source "$(dirname "$0")/../support/wayland.sh"
source "$(dirname "$0")/programends.sh"
private_wayland

failed=0
click_running() { grep -qx Start "$tmp/program.out" || ended "$program_pid"; }
dialog_shown() { wayland_windows | grep -qxF langsam; }

# close_during_click WHEN: the close request at once ("early") or once the dialog shows ("dialog").
close_during_click() {
  local when=$1
  QT_QPA_PLATFORM=wayland "$program" >"$tmp/program.out" 2>"$tmp/program.log" &
  program_pid=$!
  wait_for_window Langsam || { echo "no window titled 'Langsam'"; cat "$tmp/program.log"; exit 1; }
  sleep 0.2
  # Start, a click without end, from the keyboard: the focus starts in the
  # first field, Start comes fourth after it. The first key of a new virtual
  # keyboard can arrive before its key map does: a shift goes first.
  wtype -k Shift_L -s 100 -k Tab -k Tab -k Tab -k Tab -k space
  wait_until click_running
  if ! running "$program_pid" || ! grep -qx Start "$tmp/program.out"; then
    echo "$when: the click on Start did not run"; cat "$tmp/program.log"; failed=1; return
  fi
  if [ "$when" = early ] && dialog_shown; then
    echo "early: the dialog showed before the close request could go out (a busy machine); closed with the dialog instead"
  fi
  if [ "$when" = dialog ] && ! wait_for_window langsam; then
    echo "dialog: no progress dialog during the click"; failed=1; return
  fi
  swaymsg '[title="^Langsam$"] kill' >/dev/null || { failed=1; return; }
  program_ends "$when" || failed=1
}

close_during_click early    # before the dialog shows
close_during_click dialog   # while the window-modal dialog shows
exit $failed
