#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts each program in a real window on a private Xvfb display and checks
# that the window carries the program's icon (_NET_WM_ICON: exactly the
# renderings built into the program, each showing the pixels of its PNG
# rendering beside the program) and its name as window class, the name of
# its menu entry, by which task bars match window and entry.
#
# window_icons.sh SUPPORT_DIR "SIZE..." PROGRAM_PATH...
set -u
support=$1
sizes=$2
shift 2
source "$support/xvfb.sh"
private_display xprop convert python3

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
    # The property as numbers: width, height and width × height pixels
    # 0xAARRGGBB for each rendering, one after the other.
    xprop -len 100000000 -f _NET_WM_ICON 32c -id "$window" _NET_WM_ICON >"$tmp/icon.txt"
    for size in $sizes; do
      convert "$(dirname "$path")/icons/${size}x$size/$program.png" -depth 8 RGBA:"$tmp/$size.rgba" 2>/dev/null ||
        fail "$program: no ${size}x$size PNG rendering"
    done
    icons=$(python3 - "$tmp" $sizes <<'PY'
import sys
folder, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
text = open(f"{folder}/icon.txt").read()
numbers = [int(n) for n in text.split("=", 1)[1].split(",")] if "=" in text else []
found, problems, i = [], [], 0
while i + 2 <= len(numbers):
    w, h = numbers[i], numbers[i + 1]
    pixels = numbers[i + 2:i + 2 + w * h]
    i += 2 + w * h
    found.append(w)
    if w != h or w not in sizes:
        continue
    png = open(f"{folder}/{w}.rgba", "rb").read()
    for n, argb in enumerate(pixels):
        r, g, b, a = png[4 * n:4 * n + 4]
        # Colours are compared where the PNG is opaque: elsewhere a window
        # icon holds them as a premultiplied pixmap gives them back.
        if argb >> 24 != a or (a == 255 and argb & 0xFFFFFF != r << 16 | g << 8 | b):
            problems.append(f"{w}x{w} pixel {n % w},{n // w} is {argb:08x}, the PNG has {a:02x}{r:02x}{g:02x}{b:02x}")
            break
print(" ".join(str(s) for s in found))
for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
    ) || fail "$program: window icon differs from its PNG renderings"
    [ "$icons" == "$sizes" ] || fail "$program: window icon sizes are ${icons:-none}, not $sizes"
    class=$(xprop -id "$window" WM_CLASS)
    [[ $class == *"\"$program\""* ]] || fail "$program: window class is $class"
    echo "$program: icon sizes $icons; $class"
  fi
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
done
[ "$failures" -eq 0 ]
