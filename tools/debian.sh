#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/debian.sh RELEASE: tries the project on a clean Debian RELEASE (12,
# 13 or testing) as a new user would. Builds a minimal root of that release
# from Debian's own packages (mmdebstrap), copies the checkout in (with
# changes not yet committed, as the package test does), runs the README's ./test there and prints CTest's
# summary of each stage; then builds the Debian package with
# dpkg-buildpackage, checks it with lintian and installs it. Removes the root and
# everything it mounted when it ends, also on failure.
#
# As root (or with sudo); takes about an hour on two cores. Set KEEP=DIR to
# build the root in DIR and keep it (for looking into a failure).
#
# The archive signs the Release file of testing with a date after which apt
# takes it for stale; a snapshot or a slow mirror can be past it, so for
# testing the root's apt does not check that date (the signature it checks).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=KEEP,FUZZ_SECONDS "$0" "$@"

mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security
aptopts=()
case "${1:-}" in
  12) suite=bookworm ;;
  13) suite=trixie ;;
  testing)
    suite=testing
    aptopts=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
  *) echo "usage: tools/debian.sh 12|13|testing" >&2; exit 2 ;;
esac
sources=("deb $mirror $suite main")
if [ "$suite" != testing ]; then
  sources+=("deb $mirror $suite-updates main" "deb $security $suite-security main")
fi
ensure_packages mmdebstrap debian-archive-keyring
root=${KEEP:-$(mktemp -d "/var/tmp/debian-$suite.XXXXXX")}
mounted=()
cleanup() {
  local status=$? point
  for point in $(printf '%s\n' "${mounted[@]}" | sort -r); do umount -R "$point" 2>/dev/null || umount -lR "$point"; done
  [ -z "${KEEP:-}" ] && rm -rf --one-file-system "$root"
  exit "$status"
}
trap cleanup EXIT
start=$SECONDS

echo "== Debian $1 ($suite) root in $root"
mkdir -p "$root"
mmdebstrap --variant=apt --include=ca-certificates "${aptopts[@]}" "$suite" "$root" "${sources[@]}"
cat "$root/etc/debian_version"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
for point in sys dev; do
  mount --rbind "/$point" "$root/$point" && mount --make-rslave "$root/$point" && mounted+=("$root/$point")
done
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

echo "== The checkout copied to /home/schulprogramme"
mkdir -p "$root/home/schulprogramme"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -C "$root/home/schulprogramme" -xf -

inside() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  LANG=C.UTF-8 TERM=dumb FUZZ_SECONDS="${FUZZ_SECONDS:-20}" bash -c "cd /home/schulprogramme && $1"; }

echo "== ./test"
test_status=0
inside ./test 2>&1 | tee "$root/test.log" || test_status=$?
echo "== CTest's summaries"
grep -E '^== |tests passed|tests failed' "$root/test.log" || true

echo "== dpkg-buildpackage, lintian, and the package installed"
package_status=0
inside 'apt-get build-dep -y -q ./ >/dev/null && dpkg-buildpackage -b -us -uc >/tmp/package.log 2>&1 || { tail -n 40 /tmp/package.log; exit 1; }
        lintian --pedantic --display-info --show-overrides --fail-on error,warning ../schulprogramme_*_amd64.changes &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q ../schulprogramme_*_amd64.deb >/tmp/install.log 2>&1 &&
        dpkg-query -W schulprogramme && renditor --version' ||
  package_status=$?

echo "== Debian $(cat "$root/etc/debian_version"): ./test exit status $test_status, package and lintian $package_status," \
     "$(( (SECONDS - start) / 60 )) min in all"
[ "$test_status" -eq 0 ] && [ "$package_status" -eq 0 ]
