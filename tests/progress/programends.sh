# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the close-during-click scripts. program_ends WHEN: after the
# close request, the program in $program_pid must end, with status 0, at the
# click's next slice; says what happened and fails otherwise. Its error
# output is in $tmp/program.log.
program_ends() {
  local when=$1 status
  if ! wait_until ended "$program_pid"; then
    echo "$when: the program still runs $PATIENCE s after the close request"
    kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null; program_pid=; return 1
  fi
  wait "$program_pid"; status=$?
  program_pid=
  if [ "$status" -ne 0 ]; then
    echo "$when: close request during the click: exit status $status"; cat "$tmp/program.log"; return 1
  fi
  echo "$when: close request during the click: ended with status 0"
}
