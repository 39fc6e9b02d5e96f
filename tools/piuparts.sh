#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/piuparts.sh RELEASE: checks with piuparts that the package installs
# into a clean Debian RELEASE (12 or 13), is removed and purged with no file
# left behind and none changed that it does not own, and upgrades from the
# previous release of the package to this one. Builds both in a clean root
# of the release: the checkout (with changes not yet committed) and the
# previous release (PREVIOUS, a commit: 8be9fa9, release 1.0.0); the
# previous one is offered to piuparts in a local package archive, from which
# its upgrade test installs it before upgrading to the new .deb. The clean
# root piuparts starts from each time is a minimal one made with mmdebstrap.
# Prints piuparts' verdict; the exit status is piuparts' (0: passed).
#
# As root (or with sudo). BUILT=DIR takes the new .deb files of this release
# from DIR and BUILT_PREVIOUS=DIR the previous ones, instead of building
# them; KEEP=1 keeps the work folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/pkgroot.sh
[ $# -eq 1 ] || { echo "usage: $0 RELEASE (12 or 13)"; exit 2; }
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=KEEP,BUILT,BUILT_PREVIOUS,PREVIOUS "$0" "$@"
ensure_packages mmdebstrap debian-archive-keyring piuparts dpkg-dev
pkgroot_begin "$1"
previous=${PREVIOUS:-8be9fa9}

export_tree "$work/tree"
export_tree "$work/previous" "$previous"
new_version=$(dpkg-parsechangelog -l "$work/tree/debian/changelog" -S Version)
old_version=$(dpkg-parsechangelog -l "$work/previous/debian/changelog" -S Version)
dpkg --compare-versions "$old_version" lt "$new_version" ||
  { echo "the previous release $old_version is not older than $new_version"; exit 1; }
if [ -n "${BUILT:-}" ]; then
  mkdir -p "$work/debs" && cp "$BUILT"/*.deb "$work/debs/"
else
  build_package "$work/tree" "$work/debs"
fi
if [ -n "${BUILT_PREVIOUS:-}" ]; then
  mkdir -p "$work/repo" && cp "$BUILT_PREVIOUS"/*.deb "$work/repo/"
else
  build_package "$work/previous" "$work/repo"
fi
(cd "$work/repo" && dpkg-scanpackages . >Packages 2>/dev/null)

echo "== a minimal Debian $suite root for piuparts"
mapfile -t lines < <(archive)
mmdebstrap --quiet --variant=minbase "$suite" "$work/base.tar.gz" "${lines[@]}" >"$work/mmdebstrap.log" 2>&1 ||
  { cat "$work/mmdebstrap.log"; exit 1; }

echo "== piuparts: $new_version installed, removed and purged; $old_version installed and upgraded to $new_version"
t0=$SECONDS
status=0
# --ignore: the folder in which Debian 13's dpkg-preconfigure (debconf)
# extracts the templates of the packages apt is about to install (here the
# dependencies; this package has none) and which it leaves; this piuparts,
# Debian 12's, does not know it yet.
piuparts --basetgz "$work/base.tar.gz" --distribution "$suite" --mirror "$mirror main" \
  --extra-repo "deb $mirror $suite-updates main" \
  --extra-repo "deb http://deb.debian.org/debian-security $suite-security main" \
  --bindmount "$work/repo" --extra-repo "deb [trusted=yes] file://$work/repo ./" \
  --ignore /var/cache/debconf/tmp.ci/ \
  --tmpdir "$work" --log-file "$work/piuparts.log" --log-level info \
  "$work"/debs/*.deb >/dev/null 2>&1 || status=$?
# What piuparts did and found: its tests, their verdicts and any error.
grep -E 'INFO: (PASS|FAIL)|ERROR|Installation of|apt-get install|Can.t test' "$work/piuparts.log" |
  grep -v DEBUG | sed 's/^[0-9]*m[0-9.]*s //' | cut -c1-300 || true
echo "== piuparts on Debian $suite: $(grep -E 'INFO: (PASS|FAIL): All tests|ERROR: piuparts run ends' "$work/piuparts.log" |
  tail -n 1 | sed 's/^[0-9]*m[0-9.]*s //')"
echo "== piuparts exit status $status; $((SECONDS - t0)) s, $((SECONDS - start)) s in all"
exit "$status"
