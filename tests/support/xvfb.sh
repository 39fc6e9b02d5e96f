# SPDX-License-Identifier: GPL-3.0-or-later
source "$(dirname "${BASH_SOURCE[0]}")/patience.sh"
# Sourced by the real-window scripts: start_xvfb DIR starts a private Xvfb on
# a free display, checks that it answers, and sets DISPLAY and xvfb_pid.
# Two servers started at the same moment can race for one display number;
# the loser is noticed by the probe and started again.
# -noreset: a server without it resets itself whenever its last client
# disconnects (the probe, every xdotool call), and a program connecting during
# that reset is refused ("could not connect to display"). The server lives
# exactly as long as the test that started it.
start_xvfb() {
  local dir=$1 attempt
  for attempt in 1 2 3 4 5; do
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    wait_until display_named "$dir/display"
    if [ -s "$dir/display" ] && running "$xvfb_pid"; then
      export DISPLAY=:$(head -n1 "$dir/display")
      wait_until display_answers
      running "$xvfb_pid" && display_answers && return 0
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    sleep "0.$((RANDOM % 5 + 1))"
  done
  echo "Xvfb did not start"
  cat "$dir/xvfb.log"
  return 1
}
# The server has written its display number, or has ended.
display_named() { [ -s "$1" ] || ended "$xvfb_pid"; }
# The server answers, or has ended.
display_answers() { ended "$xvfb_pid" || xdotool getdisplaygeometry >/dev/null 2>&1; }

# private_display TOOL...: for a script that runs programs on a display of
# its own. Checks for Xvfb, xdotool and the TOOLs, makes the folder $tmp,
# starts the server and sees to it that the program in $program_pid, the
# server and the folder are gone when the script ends.
private_display() {
  local tool
  for tool in Xvfb xdotool "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
  done
  tmp=$(mktemp -d)
  xvfb_pid= program_pid=
  trap end_private_display EXIT
  start_xvfb "$tmp" || exit 1
}
end_private_display() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}

# find_window SEARCH...: the first visible window that `xdotool search`
# finds with SEARCH, waited for while $program_pid runs; empty when none came.
find_window() {
  wait_until window_or_end "$@"
  xdotool search --onlyvisible "$@" 2>/dev/null | head -n1
}
window_or_end() { [ -n "$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1)" ] || ended "$program_pid"; }
