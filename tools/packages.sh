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

# What building and running the programs needs (libxcb1-dev: the window
# manager's close request during a long click, under X11).
PROGRAM_PACKAGES=(g++ cmake make pkgconf qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev libxcb1-dev
                  fonts-wine fonts-freefont-ttf fonts-dejavu-extra fonts-liberation2)
# What the tests need beyond that: Google Test and Benchmark, Xvfb and
# xdotool for real windows, clang with libFuzzer and the sanitizer runtimes,
# dpkg-dev and desktop-file-utils for the package, a D-Bus session with the
# accessibility bus and its Python client.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
               dpkg-dev desktop-file-utils dbus at-spi2-core python3-pyatspi)
