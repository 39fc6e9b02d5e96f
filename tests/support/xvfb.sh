# SPDX-License-Identifier: GPL-3.0-or-later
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
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
    if [ -s "$dir/display" ]; then
      export DISPLAY=:$(head -n1 "$dir/display")
      for _ in $(seq 20); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
      done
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
