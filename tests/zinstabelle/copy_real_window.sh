#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zinstabelle in a real window on a private Xvfb display: the user types a
# capital, a rate and a term, clicks "Berechnen" and presses Ctrl+C; the
# table then is on the X clipboard and in the primary selection, as another
# program reads them (xclip). The window closes through its close button
# with exit status 0.
#
# copy_real_window.sh PROGRAM WINDOW_FACTS
#   WINDOW_FACTS: the build's window_facts, which tells where the controls are.
set -u
program=$1 facts=$2

caption= close= kapital= zinssatz= laufzeit= berechnen=
{ read -r caption && read -r close && read -r kapital && read -r zinssatz && read -r laufzeit && read -r berechnen; } \
  < <(QT_QPA_PLATFORM=offscreen "$facts" zinstabelle ekapital ezinssatz elaufzeit bberechnen)
[ -n "$berechnen" ] || { echo "window_facts told nothing of zinstabelle's window"; exit 1; }

source "$(dirname "$0")/../support/xvfb.sh"
private_display xclip

# The example of the course: 1000 at 10 % over 2 years, German marks (C locale).
printf '1\t100,00\t1.100,00\t22\n2\t110,00\t1.210,00\t24\n' >"$tmp/expected"

QT_QPA_PLATFORM=xcb "$program" 2>"$tmp/program.log" &
program_pid=$!
window=$(find_window --name "^${caption}\$")
[ -n "$window" ] || { echo "no window titled '$caption'"; cat "$tmp/program.log"; exit 1; }
# There is no window manager: the window gets the input focus as one would give it.
xdotool windowfocus --sync "$window"

# click_at "X Y": a click at that client position.
click_at() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
# type_into "X Y" TEXT: a click into the field at that client position, all
# of its text selected and replaced.
type_into() {
  click_at "$1"
  xdotool key ctrl+a
  xdotool type "$2"
}
type_into "$kapital" 1000
type_into "$zinssatz" 10
type_into "$laufzeit" 2
click_at "$berechnen"   # the focus stays on it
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

click_at "$close"
if ! wait_until ended "$program_pid"; then echo "still running $PATIENCE s after a click on the close button"; exit 1; fi
wait "$program_pid"
status=$?
program_pid=
echo "exit status $status"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
