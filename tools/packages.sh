# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ./run and ./test: installs the Debian packages that are missing.
# ensure_packages PACKAGE...
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the programs needs (rsvg-convert renders the
# icons; qt6-wayland: Qt's platform for Wayland desktops; the faces the
# windows draw in, found by family: FreeSans and FreeSerif, the fallback,
# and the preferred DejaVu Sans Condensed and Liberation Serif). Each name is
# one that Debian 12, Debian 13 and testing all have.
PROGRAM_PACKAGES=(g++ cmake make pkgconf qt6-base-dev qt6-qpa-plugins qt6-wayland libjpeg-dev librsvg2-bin
                  fonts-freefont-ttf fonts-dejavu-extra fonts-liberation2)
# What the tests need beyond that: Google Test and Benchmark, Xvfb and
# xdotool for real windows (xprop from x11-utils reads their icons, xclip
# what they copied to the clipboard), sway and wtype for a real window under
# Wayland, clang with libFuzzer and the sanitizer runtimes (libclang-rt-dev:
# those of the release's own clang); for the Debian package
# build-essential, dpkg-dev, debhelper and lintian to build and check it,
# desktop-file-utils, appstream and man-db to check what it installs; a D-Bus
# session with the accessibility bus and its Python client; libxcb1-dev for
# a test tool that asks a window to close as a window manager does.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libxcb1-dev xvfb xauth xdotool x11-utils xclip imagemagick sway wtype clang
               libclang-rt-dev build-essential dpkg-dev debhelper lintian desktop-file-utils appstream man-db dbus
               at-spi2-core python3-pyatspi)
