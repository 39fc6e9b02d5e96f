# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-window scripts. A wait for something that a program
# does polls for it; its ceiling only ends a wait that would otherwise fail.
# A busy machine (two shared cores, AddressSanitizer) only makes the wait
# longer, so the ceiling is minutes, not the second or two it usually takes.
PATIENCE=${PATIENCE:-300}

# wait_until COMMAND...: runs COMMAND every 0.05 s until it succeeds; fails
# after PATIENCE seconds.
wait_until() {
  local deadline=$((SECONDS + PATIENCE))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# running PID: true while the process runs.
running() { kill -0 "$1" 2>/dev/null; }
# ended PID: true once the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }
