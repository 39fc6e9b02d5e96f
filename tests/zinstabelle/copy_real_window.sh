#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zinstabelle in a real window on a private Xvfb display: the user types a
# capital, a rate and a term, clicks "Berechnen" and presses Ctrl+C; the
# table then is on the X clipboard and in the primary selection, as another
# program reads them (xclip). The window closes through its close button
# with exit status 0.
#
# copy_real_window.sh PROGRAM
set -u
program=$1

source "$(dirname "$0")/../support/xvfb.sh"
private_display xclip

# The example of the course: 1000 at 10 % over 2 years, German marks (C locale).
printf '1\t100,00\t1.100,00\t22\n2\t110,00\t1.210,00\t24\n' >"$tmp/expected"

QT_QPA_PLATFORM=xcb "$program" 2>"$tmp/program.log" &
program_pid=$!
window=$(find_window --name '^Geld2$')
[ -n "$window" ] || { echo "no window titled 'Geld2'"; cat "$tmp/program.log"; exit 1; }
# There is no window manager: the window gets the input focus as one would give it.
xdotool windowfocus --sync "$window"

# type_into X Y TEXT: a click into the field at client position X, Y, all of
# its text selected and replaced.
type_into() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  xdotool key ctrl+a
  xdotool type "$3"
}
type_into 160 58 1000
type_into 160 98 10
type_into 160 138 2
xdotool mousemove --window "$window" 292 100 click 1   # Berechnen; the focus stays on it
xdotool key ctrl+c

# read_until_expected SELECTION: reads it with xclip into $tmp/SELECTION,
# again until it is the table, byte for byte (the program handles the keys
# in its own time), while the program runs.
holds_expected() {
  xclip -o -selection "$1" >"$tmp/$1" 2>/dev/null
  cmp -s "$tmp/$1" "$tmp/expected" || ended "$program_pid"
}
read_until_expected() {
  wait_until holds_expected "$1"
  cmp -s "$tmp/$1" "$tmp/expected"
}
failed=0
for selection in clipboard primary; do
  if read_until_expected "$selection"; then
    echo "the $selection holds the table"
  else
    echo "the $selection holds:"; cat -A "$tmp/$selection"; echo
    echo "expected:"; cat -A "$tmp/expected"
    failed=1
  fi
done

xdotool mousemove --window "$window" 292 140 click 1   # Schließen
if ! wait_until ended "$program_pid"; then echo "still running $PATIENCE s after a click on the close button"; exit 1; fi
wait "$program_pid"
status=$?
program_pid=
echo "exit status $status"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
