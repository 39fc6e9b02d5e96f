# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "${BASH_SOURCE[0]}")/patience.sh"
# Sourced by the Wayland real-window scripts: private_wayland TOOL... starts
# a private headless sway compositor (no screen, no input devices: keys come
# from wtype's virtual keyboard, requests from swaymsg), checks the TOOLs,
# makes the folder $tmp, exports WAYLAND_DISPLAY and SWAYSOCK for the
# programs and sees to it that the program in $program_pid, the compositor
# and the folder are gone when the script ends.
# sway refuses to run as root: for root it runs as the user nobody, in a
# runtime folder of that user's, whose socket root may use all the same.
private_wayland() {
  local tool
  for tool in sway swaymsg wtype "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
  done
  tmp=$(mktemp -d)
  chmod 755 "$tmp"
  sway_pid= program_pid=
  trap end_private_wayland EXIT
  local runtime=$tmp/runtime as=()
  mkdir -m 700 "$runtime"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$runtime"
    as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  fi
  printf 'output HEADLESS-1 resolution 1024x768\n' >"$tmp/sway.config"
  export SWAYSOCK=$runtime/sway-ipc.sock WAYLAND_DISPLAY=$runtime/wayland-private
  "${as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" SWAYSOCK="$SWAYSOCK" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$tmp/sway.config" >"$tmp/sway.log" 2>&1 &
  sway_pid=$!
  # sway names its socket wayland-N.
  local socket
  wait_until sockets_or_end "$runtime"
  socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n1)
  if [ -z "$socket" ] || ! swaymsg -t get_version >/dev/null 2>&1; then
    echo "sway did not start"; cat "$tmp/sway.log"; exit 1
  fi
  export WAYLAND_DISPLAY=$socket
  # The programs' own runtime folder, as a session gives each user one.
  export XDG_RUNTIME_DIR=$tmp/client-runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
sockets_or_end() {
  { [ -n "$(find "$1" -maxdepth 1 -type s -name 'wayland-*')" ] && [ -S "$SWAYSOCK" ]; } || ended "$sway_pid"
}
end_private_wayland() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}

# wayland_windows: the titles of the compositor's windows, one a line.
wayland_windows() {
  swaymsg -t get_tree -r | sed -n 's/^ *"name": "\(.*\)",$/\1/p'
}

# wait_for_window TITLE: waits, while $program_pid runs, for a window
# titled exactly TITLE; fails when none came.
wait_for_window() {
  wait_until window_or_end "$1"
  wayland_windows | grep -qxF "$1"
}
window_or_end() { wayland_windows | grep -qxF "$1" || ended "$program_pid"; }
