#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/autopkgtest.sh RELEASE: runs the package's tests of the installed
# package (debian/tests) with autopkgtest, as Debian's CI runs them, on
# Debian RELEASE (12 or 13). Builds the package from the checkout (with
# changes not yet committed) in a clean root of that release, makes another
# clean root of it as the test bed (mmdebstrap) and has autopkgtest install
# the fresh .deb and each test's dependencies there and run the tests, as
# root (autopkgtest-virt-chroot: autopkgtest-virt-unshare would need
# subordinate user ids for root in /etc/subuid, which this script leaves
# alone). Prints autopkgtest's summary; the exit status is autopkgtest's
# (0: all passed, 2: some skipped, 4: some failed).
#
# As root (or with sudo). BUILT=DIR takes the .deb files of this release from
# DIR instead of building them; KEEP=1 keeps the work folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/pkgroot.sh
[ $# -eq 1 ] || { echo "usage: $0 RELEASE (12 or 13)"; exit 2; }
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=KEEP,BUILT "$0" "$@"
ensure_packages mmdebstrap debian-archive-keyring autopkgtest dpkg-dev
pkgroot_begin "$1"

export_tree "$work/tree"
if [ -n "${BUILT:-}" ]; then
  mkdir -p "$work/debs" && cp "$BUILT"/*.deb "$work/debs/"
else
  build_package "$work/tree" "$work/debs"
fi

echo "== a clean Debian $suite root as the test bed"
make_root "$work/testbed"
mount_root "$work/testbed"

echo "== autopkgtest"
t0=$SECONDS
status=0
# -U: the root comes without package lists.
autopkgtest -U --output-dir "$work/out" --summary-file "$work/summary" \
  "$work"/debs/*.deb "$work/tree/" -- chroot "$work/testbed" \
  >"$work/autopkgtest.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || tail -n 80 "$work/autopkgtest.log"
echo "== autopkgtest's summary on Debian $suite ($(dpkg-deb -f "$(ls "$work"/debs/schulprogramme_*.deb)" Version)):"
cat "$work/summary" 2>/dev/null || echo "(none)"
echo "== autopkgtest exit status $status; tests $((SECONDS - t0)) s, $((SECONDS - start)) s in all"
exit "$status"
