#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from debian/ with dpkg-buildpackage in a copy of
# the source tree (dpkg-buildpackage writes into the tree and its parent
# folder; the checkout stays as it is), checks source and binary package with
# lintian, installs the package with apt-get, checks what it brought (programs,
# menu entries, icons, manual pages, AppStream metadata), starts renditor from
# its menu entry's Exec= line in a real window and closes it, then purges the
# package and whatever apt-get pulled in for it and checks that none of its
# files is left. Skips (77) without root or passwordless sudo, without
# apt-get, and where the package or any of its files is installed already.
#
# install_package.sh SOURCE_DIR SUPPORT_DIR WINDOW_FACTS PROGRAM...
#   WINDOW_FACTS: the build's window_facts, for the real window (realwindow.sh).
set -u
src=$1 support=$2 facts=$3
shift 3
expected=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
skip=77
package=schulprogramme
here=$(dirname "$0")

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "SKIP: installing a package needs root or passwordless sudo"
  exit $skip
fi
command -v apt-get >/dev/null || { echo "SKIP: no apt-get on this machine"; exit $skip; }
for tool in dpkg-buildpackage dh lintian desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "missing $tool (dpkg-dev, debhelper, lintian, desktop-file-utils, appstream, man-db)"; exit 1; }
done
(cd "$src" && dpkg-checkbuilddeps) || { echo "build dependencies missing (apt-get build-dep ./)"; exit 1; }
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300)

installed_packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }

tmp=$(mktemp -d)
chmod 755 "$tmp"  # apt reads the package as its own unprivileged user
installed=0
# Removes the package and the packages apt-get installed automatically for it.
remove_package() {
  local pulled
  mapfile -t pulled < <(comm -13 "$tmp/before" <(installed_packages) | grep -vxF "$package" |
                        grep -xF -f <(apt-mark showauto) || true)
  echo "purging $package ${pulled[*]}"
  installed=0
  "${apt[@]}" purge "$package" "${pulled[@]}" >"$tmp/remove.log" 2>&1 || { cat "$tmp/remove.log"; return 1; }
}
cleanup() {
  [ "$installed" -eq 1 ] && remove_package
  rm -rf "$tmp"
}
trap cleanup EXIT

# The tree as it is checked out (with changes not yet committed), without
# build folders: the files git knows or would add, or all but .git and build*.
mkdir "$tmp/src"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
     tar --null -T - -cf -) | tar -C "$tmp/src" -xf -
else
  tar -C "$src" --exclude=.git --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$tmp/src" -xf -
fi
echo "building $package in $tmp/src"
(cd "$tmp/src" && DEB_BUILD_OPTIONS=parallel=2 dpkg-buildpackage -us -uc) >"$tmp/build.log" 2>&1 ||
  { tail -n 60 "$tmp/build.log"; exit 1; }
deb=$(ls "$tmp"/${package}_*.deb 2>/dev/null | head -n1)
changes=$(ls "$tmp"/${package}_*.changes 2>/dev/null | head -n1)
[ -n "$deb" ] && [ -n "$changes" ] || { echo "dpkg-buildpackage made no package"; tail -n 60 "$tmp/build.log"; exit 1; }
echo "built $(basename "$deb")"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Source and binary package as a Debian review sees them: no error, no warning.
# Overrides (debian/*.lintian-overrides) are shown with the reason given.
lintian --pedantic --display-info --display-experimental --show-overrides --fail-on error,warning "$changes" \
  >"$tmp/lintian.log" 2>&1 || fail "lintian: $(grep -E '^[EW]: ' "$tmp/lintian.log" | tr '\n' ' ')"
echo "lintian: $(grep -cE '^[EW]: ' "$tmp/lintian.log") errors and warnings," \
     "$(grep -cE '^[IPX]: ' "$tmp/lintian.log") other tags, $(grep -cE '^O: ' "$tmp/lintian.log") overridden"
grep -E '^[EWIPXON]: ' "$tmp/lintian.log"

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  echo "SKIP: $package is installed on this machine already; the test leaves it alone"
  exit $skip
fi
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||' >"$tmp/files"
while read -r file; do
  if [ -e "$file" ]; then echo "SKIP: $file exists already; the test would replace it"; exit $skip; fi
done <"$tmp/files"

installed_packages >"$tmp/before"
installed=1
"${apt[@]}" install --no-install-recommends "$deb" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
dpkg-query -W -f='${Status}' "$package" | grep -q "install ok installed" || { echo "$package not installed"; exit 1; }
echo "installed $package $(dpkg-query -W -f='${Version}' "$package")"

# The value of KEY in the [Desktop Entry] group.
entry() { sed -n '/^\[Desktop Entry\]/,/^\[/p' "$1" | sed -n "s/^$2=//p" | head -n1; }

programs=$(dpkg -L "$package" | sed -n 's|^/usr/bin/\(.\+\)$|\1|p' | sort | tr '\n' ' ')
[ "$programs" = "$expected" ] ||
  fail "the package brings the programs $programs"
for program in $programs; do
  [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program on PATH is '$(command -v "$program")'"
  desktop=/usr/share/applications/$program.desktop
  desktop-file-validate "$desktop" || fail "$desktop does not validate"
  for icon in scalable/apps/$program.svg 16x16/apps/$program.png 48x48/apps/$program.png 256x256/apps/$program.png; do
    [ -f "/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
  done
  [ "$(man -w "$program" 2>&1)" = "/usr/share/man/man1/$program.1.gz" ] || fail "man -w $program: $(man -w "$program" 2>&1)"
  [ "$(man -L de -w "$program" 2>&1)" = "/usr/share/man/de/man1/$program.1.gz" ] ||
    fail "man -L de -w $program: $(man -L de -w "$program" 2>&1)"
  appstreamcli validate --no-net "/usr/share/metainfo/de.schulprogramme.$program.metainfo.xml" >"$tmp/validate.log" 2>&1 ||
    { cat "$tmp/validate.log"; fail "$program: AppStream metadata does not validate"; }
  missing=$(ldd "/usr/bin/$program" | grep 'not found')
  [ -z "$missing" ] || fail "$program misses $missing"
done
[ -f "/usr/share/doc/$package/copyright" ] || fail "no copyright file"
# The programs' version is the package's (CMake's project version and debian/changelog agree).
version="renditor $(dpkg-query -W -f='${Version}' "$package")"
[ "$(env -u DISPLAY renditor --version)" = "$version" ] || fail "renditor --version: $(renditor --version 2>&1), not $version"

# Started as a menu would start it: the command of the entry's Exec= line.
exec_line=$(entry /usr/share/applications/renditor.desktop Exec)
read -r -a command <<<"${exec_line//%[fFuUick]/}"
[ "${#command[@]}" -eq 1 ] || fail "renditor's menu entry runs '$exec_line', not a bare command"
(cd / && "$support/realwindow.sh" "${command[0]}" "$facts") ||
  fail "'$exec_line' from the menu entry did not run and close"
"$here/window_icons.sh" "$support" /usr/bin/renditor || fail "the installed renditor has no window icon"

remove_package || fail "could not purge $package"
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && fail "$package still installed"
while read -r file; do
  [ -e "$file" ] && fail "$file left behind"
done <"$tmp/files"
cmp -s "$tmp/before" <(installed_packages) || fail "installed packages differ from before: $(diff "$tmp/before" <(installed_packages) | grep '^[<>]' | tr '\n' ' ')"

[ "$failures" -eq 0 ]
