#!/usr/bin/env bash
# Printers that stall or fail, in a real terminal: a printer command that
# reads nothing costs a few seconds once and never freezes the list, its keys
# or the program's end; a command that fails leaves its words in the printer
# log and the next P says the printer is not ready; a command whose program
# does not exist is not ready at all.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
airport=$1
make_sample="$(dirname "$airport")/make_sample_airports"
[ -x "$make_sample" ] || { echo "SKIPPED: $make_sample is not built"; exit 77; }
e2e_parm
log="$E2E_DIR/printer.log"

# The processes the running program has started and not left to the system.
program_children() {
  local shell_pid program_pid
  shell_pid=$(e2e_tmux display-message -p -t main '#{pane_pid}')
  program_pid=$(cat /proc/"$shell_pid"/task/*/children | tr -d ' ')
  [ -n "$program_pid" ] && [ -d "/proc/$program_pid" ] || e2e_fail "no program process under the pane's shell"
  cat /proc/"$program_pid"/task/*/children | tr -d ' '
}

# Opens the search screen with printing switched on by P.
search_screen_printing() {
  e2e_wait_for " 6  EXIT TO DOS"
  e2e_send 2
  e2e_wait_for "SCREEN ONLY"
  e2e_send 1
  e2e_wait_for " CHOOSE KEY BELOW "
  e2e_send p
  e2e_wait_for "Press P to Toggle Off"
}

leave_program() {
  e2e_send Escape
  e2e_wait_for " 6  EXIT TO DOS"
  e2e_send 6
  [ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
}

# A command that takes no input for 30 s, over a list far larger than a pipe
# holds: the list stalls for a few seconds once, then runs on; Space pauses
# it and Escape abandons it; the program's end does not wait for the command.
rm -rf "$E2E_DIR/AIRPORT"
"$make_sample" "$E2E_DIR/AIRPORT" 5209 >/dev/null
e2e_start "$airport" "NVKIT_LPT1=|echo \$\$ >'$E2E_DIR/stalled.pid'; exec sleep 30" "NVKIT_PRINTER_LOG=$E2E_DIR/stall.log"
search_screen_printing
e2e_send F1
sleep 1  # the pipe is full by now and the command takes nothing
e2e_send Space
# Keys act during the stall too: the pause shows before the write's few
# seconds of patience are over.
asked=$(date +%s%N)
e2e_wait_for " OPTIONS "
waited_ms=$(( ($(date +%s%N) - asked) / 1000000 ))
[ "$waited_ms" -lt 3500 ] || e2e_fail "Space paused the list only after ${waited_ms} ms of the stall"
e2e_send Escape
e2e_wait_for "Press Any Key"
e2e_send Space
e2e_wait_for "[ Any Key to Continue ]"
matched=$(e2e_row 12 | sed -n 's/.*Matched Records = *\([0-9]*\).*/\1/p')
[ -n "$matched" ] && [ "$matched" -lt 5209 ] || e2e_fail "an abandoned listing shows '$matched' matched records"
stalled=$(cat "$E2E_DIR/stalled.pid")
kill -0 "$stalled" 2>/dev/null || e2e_fail "the stalled command is not running any more"
children=$(program_children)
[ -z "$children" ] || e2e_fail "the program keeps children: $children"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
leave_program
kill "$stalled" 2>/dev/null || true
e2e_pass "a stalled printer command: the list went on ($matched listed), keys acted, the program ended"

# A command that fails after reading its job: an entry in the printer log,
# then P says the printer is not ready, once.
printf '#!/bin/sh\ncat >/dev/null\necho "fakelp: no such queue" >&2\nexit 2\n' >"$E2E_DIR/fakelp"
chmod +x "$E2E_DIR/fakelp"
rm -rf "$E2E_DIR/AIRPORT"
"$make_sample" "$E2E_DIR/AIRPORT" 20 >/dev/null
e2e_start "$airport" "NVKIT_LPT1=|./fakelp -d NOSUCH" "NVKIT_PRINTER_LOG=$log"
search_screen_printing
e2e_send F1
e2e_wait_for "Press Any Key"
e2e_send Space
e2e_wait_for "[ Any Key to Continue ]"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_expect_text 2 76 "OFF"
e2e_send p
e2e_wait_for "Your Printer is not ready"
e2e_wait_gone "Your Printer is not ready"
e2e_expect_text 2 76 "OFF"
e2e_send p
e2e_wait_for "Press P to Toggle Off"
grep -q ' LPT1 |./fakelp -d NOSUCH: exit status 2$' "$log" || e2e_fail "printer log: $(cat "$log" 2>&1)"
grep -qx '    fakelp: no such queue' "$log" || e2e_fail "printer log messages: $(cat "$log")"
[ "$(grep -c '|' "$log")" = 1 ] || e2e_fail "one entry for one job: $(cat "$log")"
leave_program
e2e_pass "a failing printer command: logged, then not ready once"

# A command whose program does not exist is no printer.
e2e_start "$airport" "NVKIT_LPT1=|nvk-no-such-printer -d QUEUE"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 2
e2e_wait_for "SCREEN ONLY"
e2e_send 1
e2e_wait_for " CHOOSE KEY BELOW "
e2e_send p
e2e_wait_for "Your Printer is not ready"
e2e_expect_text 2 76 "OFF"
leave_program
e2e_pass "a missing printer program is not ready"
