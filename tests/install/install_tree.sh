#!/usr/bin/env bash
# Installs the build into a private folder and checks what each program brings:
# its executable in bin, a valid menu entry that starts it, with German name
# and comment in the Education category, and its scalable icon; nothing else.
#
# install_tree.sh CMAKE BUILD_DIR PROGRAM...
set -u
cmake=$1 build=$2
shift 2

command -v desktop-file-validate >/dev/null || { echo "missing desktop-file-validate (desktop-file-utils)"; exit 1; }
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
  expected+=("$bin" "$desktop" "$icon")
  [ -x "$bin" ] || fail "$program: no executable $bin"
  if [ ! -f "$desktop" ]; then fail "$program: no menu entry"; continue; fi
  desktop-file-validate "$desktop" || fail "$program: menu entry does not validate"
  [ "$(entry "$desktop" Type)" = Application ] || fail "$program: entry is not an application"
  [ "$(entry "$desktop" Exec)" = "$program" ] || fail "$program: entry starts '$(entry "$desktop" Exec)'"
  [ "$(entry "$desktop" Icon)" = "$program" ] || fail "$program: entry shows icon '$(entry "$desktop" Icon)'"
  [ "$(entry "$desktop" Terminal)" = false ] || fail "$program: entry opens a terminal"
  case ";$(entry "$desktop" Categories)" in *";Education;"*) ;; *) fail "$program: entry not in Education" ;; esac
  for key in 'Name\[de\]' 'Comment\[de\]'; do
    [ -n "$(entry "$desktop" "$key")" ] || fail "$program: entry without ${key//\\/}"
  done
  if [ ! -f "$icon" ]; then fail "$program: no icon"; continue; fi
  python3 - "$icon" <<'PY' || fail "$program: icon is not an SVG drawing"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
assert len(root) > 0, "empty drawing"
PY
done

# Nothing installed beyond the three files of each program.
while IFS= read -r file; do
  printf '%s\n' "${expected[@]}" | grep -qxF "$file" || fail "installed, but belongs to no program: ${file#"$tmp"}"
done < <(find "$tmp/usr" -type f)

[ "$failures" -eq 0 ] && echo "installed: $*"
[ "$failures" -eq 0 ]
