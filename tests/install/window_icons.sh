#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts each program in a real window on a private Xvfb display and checks
# that the window carries the program's icon (_NET_WM_ICON, the PNG renderings
# built into the program) and its name as window class, the name of its menu
# entry, by which task bars match window and entry.
#
# window_icons.sh SUPPORT_DIR PROGRAM_PATH...
set -u
support=$1
shift
source "$support/xvfb.sh"
private_display xprop

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for path in "$@"; do
  program=$(basename "$path")
  QT_QPA_PLATFORM=xcb "$path" 2>"$tmp/program.log" &
  program_pid=$!
  window=$(find_window --pid "$program_pid")
  if [ -z "$window" ]; then
    fail "$program: no window"; cat "$tmp/program.log"
  else
    # -len: xprop shows only the first part of a long property by default.
    icons=$(xprop -len 100000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
    for size in 16 24 32 48 64 128 256; do
      [[ $icons == *"Icon ($size x $size)"* ]] || fail "$program: no ${size}x$size window icon, only: ${icons:-none}"
    done
    class=$(xprop -id "$window" WM_CLASS)
    [[ $class == *"\"$program\""* ]] || fail "$program: window class is $class"
    echo "$program: $icons; $class"
  fi
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
done
[ "$failures" -eq 0 ]
