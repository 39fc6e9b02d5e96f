#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine with apt-get, checks
# that renditor, its menu entry and its icon are in place, starts renditor
# from PATH in a real window and closes it, then removes the package and
# whatever apt-get pulled in for it. Skips (77) without root or passwordless
# sudo, without apt-get, and where any file of the package exists already.
#
# install_package.sh CPACK BUILD_DIR REALWINDOW_SCRIPT
set -u
cpack=$1 build=$2 realwindow=$3
skip=77
package=schulprogramme

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "SKIP: installing a package needs root or passwordless sudo"
  exit $skip
fi
command -v apt-get >/dev/null || { echo "SKIP: no apt-get on this machine"; exit $skip; }
command -v desktop-file-validate >/dev/null || { echo "missing desktop-file-validate (desktop-file-utils)"; exit 1; }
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
  echo "removing $package ${pulled[*]}"
  installed=0
  "${apt[@]}" purge "$package" "${pulled[@]}" >"$tmp/remove.log" 2>&1 || { cat "$tmp/remove.log"; return 1; }
}
cleanup() {
  [ "$installed" -eq 1 ] && remove_package
  rm -rf "$tmp"
}
trap cleanup EXIT

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/${package}_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { echo "cpack made no package"; cat "$tmp/cpack.log"; exit 1; }
echo "built $(basename "$deb")"

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  echo "SKIP: $package is installed on this machine already; the test leaves it alone"
  exit $skip
fi
while read -r file; do
  file=${file#.}
  if [ -f "$file" ]; then echo "SKIP: $file exists already; the test would replace it"; exit $skip; fi
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$')

installed_packages >"$tmp/before"
installed=1
"${apt[@]}" install --no-install-recommends "$deb" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
dpkg-query -W -f='${Status}' "$package" | grep -q "install ok installed" || { echo "$package not installed"; exit 1; }
echo "installed $package $(dpkg-query -W -f='${Version}' "$package")"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$(command -v renditor)" = /usr/bin/renditor ] || fail "renditor on PATH is '$(command -v renditor)', not /usr/bin/renditor"
[ -f /usr/share/applications/renditor.desktop ] || fail "no menu entry for renditor"
[ -f /usr/share/icons/hicolor/scalable/apps/renditor.svg ] || fail "no icon for renditor"
for desktop in $(dpkg -L "$package" | grep '^/usr/share/applications/.*\.desktop$'); do
  desktop-file-validate "$desktop" || fail "$desktop does not validate"
done
# Everything a program needs at run time came with the package's dependencies.
for program in $(dpkg -L "$package" | grep '^/usr/bin/.'); do
  missing=$(ldd "$program" | grep 'not found')
  [ -z "$missing" ] || fail "$program misses $missing"
done

"$realwindow" "$(command -v renditor)" "Anzahl der Jahre bis zur Verdopplung" 300 180 || fail "renditor from PATH did not run and close"

remove_package || fail "could not remove $package"
dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && fail "$package still installed"
[ -e /usr/bin/renditor ] && fail "/usr/bin/renditor left behind"
cmp -s "$tmp/before" <(installed_packages) || fail "installed packages differ from before: $(diff "$tmp/before" <(installed_packages) | grep '^[<>]' | tr '\n' ' ')"

[ "$failures" -eq 0 ]
