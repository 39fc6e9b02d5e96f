# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package checks (tools/reproducible.sh, tools/autopkgtest.sh,
# tools/piuparts.sh): clean Debian roots made with mmdebstrap from Debian's
# own archive, the source tree exported into them, and the package built
# there with dpkg-buildpackage. Everything made lies in one folder under
# /var/tmp/pkgroots that is removed (with all it mounted) when the script
# ends, also on failure; KEEP=1 keeps it for looking into a failure.
#
# The caller sets up the work folder with pkgroot_begin RELEASE (12, 13,
# bookworm or trixie); it must run as root.
mirror=http://deb.debian.org/debian

# codename RELEASE: the release's code name.
codename() {
  case $1 in
    12|bookworm) echo bookworm ;;
    13|trixie) echo trixie ;;
    *) echo "unknown release '$1' (12 or 13)" >&2; return 1 ;;
  esac
}

# pkgroot_begin RELEASE: sets suite and work (the folder everything goes to)
# and installs the cleanup.
pkgroot_begin() {
  suite=$(codename "$1") || exit 2
  mkdir -p /var/tmp/pkgroots
  work=$(mktemp -d "/var/tmp/pkgroots/$(basename "$0" .sh)-$suite.XXXXXX")
  chmod 755 "$work"
  mounted=()
  trap pkgroot_end EXIT
  start=$SECONDS
}
pkgroot_end() {
  local status=$? point pid
  # Processes still running in a root (a test's, when a run was cut short).
  for pid in /proc/[0-9]*; do
    [[ "$(readlink "$pid/root" 2>/dev/null)" == "$work"/* ]] && kill "${pid#/proc/}" 2>/dev/null
  done
  for point in $(printf '%s\n' "${mounted[@]}" | sort -r); do
    umount -R "$point" 2>/dev/null || umount -lR "$point"
  done
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf --one-file-system "$work"; fi
  exit "$status"
}

# The release's archive: main with its updates and security updates.
archive() {
  echo "deb $mirror $suite main"
  echo "deb $mirror $suite-updates main"
  echo "deb http://deb.debian.org/debian-security $suite-security main"
}

# make_root DIR|TARBALL [PACKAGE,...]: a minimal root of the release (apt,
# and the packages named) in a folder or a tarball.
make_root() {
  local target=$1 include=${2:-}
  local lines
  mapfile -t lines < <(archive)
  mmdebstrap --quiet --variant=apt ${include:+--include="$include"} "$suite" "$target" "${lines[@]}" \
    >"$work/mmdebstrap.log" 2>&1 || { cat "$work/mmdebstrap.log"; return 1; }
}

# mount_root DIR: /proc, /sys and /dev inside, and the name server.
mount_root() {
  local root=$1 point
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  for point in sys dev; do
    mount --rbind "/$point" "$root/$point" && mount --make-rslave "$root/$point" && mounted+=("$root/$point")
  done
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# inside DIR COMMAND: runs the shell COMMAND in the root, as root, with a
# plain environment.
inside() {
  chroot "$1" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive bash -c "$2"
}

# export_tree DEST [COMMIT]: the source tree into DEST: the checkout as it is
# (with changes not yet committed: the files git knows or would add), or the
# tree of COMMIT.
export_tree() {
  local dest=$1 commit=${2:-}
  mkdir -p "$dest"
  if [ -n "$commit" ]; then
    git archive "$commit" | tar -C "$dest" -xf -
  else
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
      tar --null -T - -cf - | tar -C "$dest" -xf -
  fi
}

# build_root: a root of the release for building, in $work/build (made once).
build_root() {
  [ -d "$work/build/etc" ] && return 0
  echo "== a Debian $suite root for building the package"
  make_root "$work/build" build-essential,ca-certificates || return 1
  mount_root "$work/build"
}

# build_package SRC_DIR OUT_DIR: builds the binary packages of the source
# tree SRC_DIR (a folder of its own, whose parent gets the build's results)
# in the build root with its build dependencies, and copies the .deb files
# to OUT_DIR. The processors are shared: the build runs niced.
build_package() {
  local src=$1 out=$2 name
  build_root || return 1
  name=src-$(basename "$out")
  rm -rf "$work/build/srv/$name" && mkdir -p "$work/build/srv/$name"
  cp -a "$src" "$work/build/srv/$name/tree"
  echo "== building $(dpkg-parsechangelog -l "$src/debian/changelog" -S Version) in the $suite root"
  local t0=$SECONDS
  inside "$work/build" "cd /srv/$name/tree && apt-get update -qq && apt-get build-dep -y -q ./ >/srv/$name/build-dep.log 2>&1 &&
                        DEB_BUILD_OPTIONS=parallel=$(nproc) nice -n 10 dpkg-buildpackage -b -us -uc >/srv/$name/build.log 2>&1" ||
    { cat "$work/build/srv/$name/build-dep.log"; tail -n 60 "$work/build/srv/$name/build.log"; return 1; }
  mkdir -p "$out"
  cp "$work/build/srv/$name"/*.deb "$out/"
  echo "built $(cd "$out" && ls *.deb | tr '\n' ' ')in $((SECONDS - t0)) s"
}
