#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/reproducible.sh [RELEASE]: builds the Debian package twice from the
# checkout (with changes not yet committed) with reprotest, the second build
# under every variation reprotest has: build path, time (faketime), time
# zone, locale, umask, user and group, host and domain name, file order
# (disorderfs), number of processors, home folder, kernel personality, ASLR,
# the search path and the environment. It runs in a clean root of Debian
# RELEASE (12, the default, or 13) made with mmdebstrap, with the build
# dependencies, reprotest and a second user to build as. Prints
# "reproducible" when the two builds give bit-identical .deb files (the
# package and its debug symbols), with their checksums; otherwise
# diffoscope's report of the differences, and fails.
#
# As root (or with sudo); KEEP=1 keeps the work folder. CONTROL=DIR takes the
# first build's .deb files from DIR (a build of the same tree in a clean
# root of the release, e.g. an earlier run's control build) instead of
# building them again.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/pkgroot.sh
[ "$(id -u)" -eq 0 ] || exec sudo --preserve-env=KEEP,CONTROL "$0" "$@"
ensure_packages mmdebstrap debian-archive-keyring
pkgroot_begin "${1:-12}"

build_root
root=$work/build
export_tree "$root/srv/tree"
echo "== reprotest and the build dependencies in the root"
# sudo looks up the machine's host name, and the one reprotest gives the
# second build; the root has no /etc/hosts of its own.
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s reprotest-capture-hostname\n::1\tlocalhost ip6-localhost ip6-loopback\n' \
  "$(hostname)" >"$root/etc/hosts"
# locales-all: the locales reprotest varies exist; sudo: for the user and
# the host name reprotest varies; fuse3: disorderfs's file system.
inside "$root" "apt-get update -qq && apt-get install -y -q --no-install-recommends reprotest diffoscope-minimal \
                  disorderfs fuse3 faketime locales-all sudo >/srv/install.log 2>&1 &&
                cd /srv/tree && apt-get build-dep -y -q ./ >>/srv/install.log 2>&1 &&
                useradd --create-home --user-group builder && (getent group fuse >/dev/null || groupadd fuse) &&
                usermod -aG fuse builder" || { cat "$root/srv/install.log"; exit 1; }
# Debian 12's reprotest runs "sudo -h localhost COMMAND" to keep sudo from
# looking up the host name; sudo 1.9 takes -h HOST only with -l and refuses
# the command. In the root, sudo is the real one without those two words.
cat >"$root/usr/local/sbin/sudo" <<'WRAPPER'
#!/bin/sh
if [ "$1" = -h ] && [ "$2" = localhost ]; then shift 2; fi
exec /usr/bin/sudo "$@"
WRAPPER
chmod 755 "$root/usr/local/sbin/sudo"
# disorderfs mounts the second build's tree as that user through FUSE:
# fusermount reads /etc/mtab, and the user needs the FUSE device, which on
# this machine only root may open; the root gets a node of its own for it.
ln -sf ../proc/self/mounts "$root/etc/mtab"
mknod -m 666 "$work/fuse" c 10 229
mount --bind "$work/fuse" "$root/dev/fuse" && mounted+=("$root/dev/fuse")
control=()
if [ -n "${CONTROL:-}" ]; then
  # As reprotest keeps a build's results: the .deb files beside an empty
  # source-root folder.
  mkdir -p "$root/srv/control/source-root" && cp "$CONTROL"/*.deb "$root/srv/control/"
  control=(--control-build /srv/control)
fi

echo "== two builds, the second with every variation"
t0=$SECONDS
status=0
# Each build removes the .buildinfo and .changes it leaves beside the tree:
# both builds write into the same folder, and on Debian 13 (dpkg 1.22) the
# second build's user could not put its .buildinfo there while the first
# build's (root's) file of that name was ("Operation not permitted").
inside "$root" "cd /srv && nice -n 10 reprotest --verbosity 1 --store-dir=/srv/out \
                  --vary=+all,user_group.available+=builder:builder,domain_host.use_sudo=1 \
                  ${control[*]} --build-command 'dpkg-buildpackage --no-sign -b && rm -f ../*.buildinfo ../*.changes' \
                  tree '../*.deb' -- null" >"$work/reprotest.log" 2>&1 || status=$?
echo "reprotest exit status $status after $((SECONDS - t0)) s"
if [ "$status" -eq 0 ]; then
  echo "reproducible"
  # reprotest keeps a second build's files only where they differ: the
  # checksums of both builds are these.
  for build in "$root"/srv/control/ "$root"/srv/out/*/; do
    [ -d "$build" ] || continue
    (cd "$build" && sha256sum ./*.deb 2>/dev/null | sed "s|\./|$(basename "$build")/|")
  done
else
  tail -n 30 "$work/reprotest.log"
  report=$(ls "$root"/srv/out/*diffoscope*.out 2>/dev/null | head -n1 || true)
  if [ -n "$report" ]; then
    echo "== diffoscope's report ($(wc -l <"$report") lines; the first 200)"
    head -n 200 "$report"
  fi
fi
exit "$status"
