#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a private folder and checks what each program brings:
# its executable in bin, answering --help and --version without a display (and
# failing where the answer cannot be written); a valid menu entry that starts
# it, with German name and comment in the Education category; its icon as SVG
# and as PNG renderings of every size in the hicolor theme; its manual page in
# English and German; its AppStream metadata, valid and pointing at the menu
# entry; nothing else.
#
# install_tree.sh CMAKE BUILD_DIR PROGRAM...
set -u
cmake=$1 build=$2
shift 2
sizes=(16 24 32 48 64 128 256)

for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "missing $tool (desktop-file-utils, appstream, man-db)"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cmake" --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The value of KEY in the [Desktop Entry] group.
entry() { sed -n '/^\[Desktop Entry\]/,/^\[/p' "$1" | sed -n "s/^$2=//p" | head -n1; }

expected=()
for program in "$@"; do
  bin=$tmp/usr/bin/$program
  desktop=$tmp/usr/share/applications/$program.desktop
  icon=$tmp/usr/share/icons/hicolor/scalable/apps/$program.svg
  metainfo=$tmp/usr/share/metainfo/de.schulprogramme.$program.metainfo.xml
  expected+=("$bin" "$desktop" "$icon" "$metainfo"
             "$tmp/usr/share/man/man1/$program.1" "$tmp/usr/share/man/de/man1/$program.1")
  [ -x "$bin" ] || fail "$program: no executable $bin"

  # The options are answered before the toolkit starts, so no display is needed.
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 timeout 300 "$bin" --help 2>&1) ||
    fail "$program --help: exit status $?"
  [[ $help == "Usage: $program "* ]] || fail "$program --help printed: $help"
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=de_DE.UTF-8 timeout 300 "$bin" --help 2>/dev/null)
  [[ $help == "Aufruf: $program "* ]] || fail "$program --help in German printed: $help"
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 "$bin" --version 2>&1) || fail "$program --version: exit status $?"
  [[ $version =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version printed: $version"
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 "$bin" --version >/dev/full 2>/dev/null &&
    fail "$program --version reports success though its text could not be written"

  if [ ! -f "$desktop" ]; then
    fail "$program: no menu entry"
  else
    desktop-file-validate "$desktop" || fail "$program: menu entry does not validate"
    [ "$(entry "$desktop" Type)" = Application ] || fail "$program: entry is not an application"
    [ "$(entry "$desktop" Exec)" = "$program" ] || fail "$program: entry starts '$(entry "$desktop" Exec)'"
    [ "$(entry "$desktop" Icon)" = "$program" ] || fail "$program: entry shows icon '$(entry "$desktop" Icon)'"
    [ "$(entry "$desktop" Terminal)" = false ] || fail "$program: entry opens a terminal"
    case ";$(entry "$desktop" Categories)" in *";Education;"*) ;; *) fail "$program: entry not in Education" ;; esac
    for key in 'Name\[de\]' 'Comment\[de\]'; do
      [ -n "$(entry "$desktop" "$key")" ] || fail "$program: entry without ${key//\\/}"
    done
  fi

  if [ ! -f "$icon" ]; then
    fail "$program: no icon"
  else
    python3 - "$icon" <<'PY' || fail "$program: icon is not an SVG drawing"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
assert len(root) > 0, "empty drawing"
PY
  fi
  for size in "${sizes[@]}"; do
    png=$tmp/usr/share/icons/hicolor/${size}x$size/apps/$program.png
    expected+=("$png")
    python3 - "$png" "$size" <<'PY' || fail "$program: no ${size}x$size PNG icon with content"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
size = int(sys.argv[2])
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (size, size), (width, height)
# Not one flat colour: the IDAT stream of a drawing does not compress to nothing.
idat = b"".join(data[i + 8:i + 8 + struct.unpack(">I", data[i:i + 4])[0]]
                for i in range(8, len(data)) if data[i + 4:i + 8] == b"IDAT")
raw = zlib.decompress(idat)
assert len(set(raw)) > 8, "blank image"
PY
  done

  for page in "$tmp/usr/share/man/man1/$program.1" "$tmp/usr/share/man/de/man1/$program.1"; do
    if [ ! -f "$page" ]; then fail "$program: no manual page ${page#"$tmp"}"; continue; fi
    # man reports roff mistakes as warnings on its error output.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$tmp/page.txt")
    [ -z "$warnings" ] || fail "${page#"$tmp"}: $warnings"
    grep -q "$program" "$tmp/page.txt" && grep -q -- '--help' "$tmp/page.txt" && grep -q LC_NUMERIC "$tmp/page.txt" ||
      fail "${page#"$tmp"} names neither the program, --help nor LC_NUMERIC"
  done

  if [ ! -f "$metainfo" ]; then
    fail "$program: no AppStream metadata"
  else
    appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/validate.log" 2>&1 ||
      { cat "$tmp/validate.log"; fail "$program: AppStream metadata does not validate"; }
    grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
      fail "$program: AppStream metadata does not launch $program.desktop"
  fi
done

# Nothing installed beyond the files of each program.
while IFS= read -r file; do
  printf '%s\n' "${expected[@]}" | grep -qxF "$file" || fail "installed, but belongs to no program: ${file#"$tmp"}"
done < <(find "$tmp/usr" -type f)

[ "$failures" -eq 0 ] && echo "installed: $*"
[ "$failures" -eq 0 ]
