#!/usr/bin/env bash
# A program that waits for a key sleeps: at the main menu it wakes once a
# second for its clock, in a field and on the search screen not at all, and
# the menu's clock goes on all the same. Counted from the program's voluntary
# context switches (each sleep ends in one) over three quiet seconds.
source "$(dirname "$0")/lib.sh"
airport=$1
[ -r /proc/self/status ] || { echo "SKIPPED: no /proc to count the program's sleeps"; exit 77; }
source "$(dirname "$0")/data_base.sh"

e2e_parm
db_kennedy_airport

e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
# The pane runs a small shell, the program is its child.
program=$(pgrep -P "$(e2e_tmux display-message -p -t main '#{pane_pid}')" | head -n 1)
[ -n "$program" ] || e2e_fail "the program's process was not found"

sleeps() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$program/status"; }
# The sleeps of the next three seconds, nothing typed.
quiet_wakeups() {
  local before
  before=$(sleeps)
  sleep 3
  echo $(($(sleeps) - before))
}

clock_before=$(e2e_row 2)
menu=$(quiet_wakeups)
[ "$(e2e_row 2)" != "$clock_before" ] || e2e_fail "the menu's clock stood still"
[ "$menu" -le 8 ] || e2e_fail "$menu wake-ups in 3 s at the main menu (one a second for the clock expected)"
e2e_pass "main menu: $menu wake-ups in 3 s"

e2e_send 1
e2e_wait_for " Select Airport "
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send k e n Enter
e2e_wait_for " ESCape to EXIT "
field=$(quiet_wakeups)
[ "$field" -le 3 ] || e2e_fail "$field wake-ups in 3 s in a field"
e2e_pass "in a field: $field wake-ups in 3 s"

e2e_send Escape
e2e_wait_for " Select Airport "
e2e_send Q
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 2
e2e_wait_for "3  MAIN MENU"
e2e_send 1
e2e_wait_for " CHOOSE KEY BELOW "
search=$(quiet_wakeups)
[ "$search" -le 3 ] || e2e_fail "$search wake-ups in 3 s on the search screen"
e2e_pass "search screen: $search wake-ups in 3 s"

e2e_send Escape
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
