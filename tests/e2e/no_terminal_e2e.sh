#!/usr/bin/env bash
# No usable terminal: standard input or output that is not a terminal, or a
# terminal without cursor addressing, ends at once with status 2, one line on
# standard error and nothing else written.
source "$(dirname "$0")/lib.sh"

e2e_parm
for program in "$@"; do
  name=$(basename "$program")
  # Waits for the program's end and reads its status and its standard error.
  expect_refused() {
    local what=$1 reason=$2
    [ "$(e2e_exit_status)" = 2 ] || e2e_fail "$name, $what: exit status $(cat "$E2E_DIR/exit-status")"
    [ "$(cat "$E2E_DIR/err")" = "$name: $reason" ] || e2e_fail "$name, $what: standard error: $(cat "$E2E_DIR/err")"
  }

  status=0
  (cd "$E2E_DIR" && "$program" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err") || status=$?
  echo "$status" >"$E2E_DIR/exit-status"
  expect_refused "stdin from /dev/null" "standard input is not a terminal"
  [ ! -s "$E2E_DIR/out" ] || e2e_fail "$name wrote to standard output"
  e2e_pass "$name: standard input from /dev/null"

  printf '#!/bin/sh\nexec "$PROGRAM" >out 2>err\n' >"$E2E_DIR/redirect"
  chmod +x "$E2E_DIR/redirect"
  e2e_start "$E2E_DIR/redirect" PROGRAM="$program"
  expect_refused "stdout into a file" "standard output is not a terminal"
  [ ! -s "$E2E_DIR/out" ] || e2e_fail "$name wrote escape codes into the file"
  e2e_pass "$name: standard output into a file"

  printf '#!/bin/sh\nexec "$PROGRAM" 2>err\n' >"$E2E_DIR/redirect"
  e2e_start "$E2E_DIR/redirect" PROGRAM="$program" TERM=dumb
  expect_refused "TERM=dumb" "the terminal cannot place the cursor (TERM=dumb)"
  e2e_pass "$name: TERM=dumb"
done
