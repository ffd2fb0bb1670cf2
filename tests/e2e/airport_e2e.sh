#!/usr/bin/env bash
# The airport program in a real terminal: title, main menu, INFORMATION, a
# sibling that exists and one that does not, EXIT TO DOS, no PARM.OVL.
source "$(dirname "$0")/lib.sh"
airport=$1

e2e_parm
e2e_start "$airport"
e2e_wait_for "Airport Data Base Manager"
e2e_wait_for " 6  EXIT TO DOS"
e2e_expect_row 1 "╔$(printf '═%.0s' {1..77})╗"
e2e_expect_row 3 "$(printf '║%25s%s%27s║' '' 'Airport Data Base Manager' '')"
e2e_expect_row 6 "$(printf '%34s%s' '' '"Jo Pilot"')"
e2e_expect_text 9 9 "$(printf '║%15s%s%17s║' '' 'Use ↑ ↓ to select ◄──┘ Choose' '')"
e2e_expect_text 11 9 "$(printf '║%18s%s%24s║' '' ' 1  EDIT RECORDS   ' '')"
e2e_pass "main menu"

e2e_send 4
e2e_wait_for "[Jo, please note...]"
e2e_wait_for "Press any key"
e2e_screen | grep -qF "have these critical numbers included for each entry so that" || e2e_fail "information text"
e2e_send Space
e2e_wait_gone "Press any key"
e2e_wait_for " 6  EXIT TO DOS"
e2e_pass "information"

# Down to EXIT TO DOS and Enter: the terminal is left clean.
e2e_send Up Enter
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
[ -z "$(e2e_screen_after_exit | tr -d '\n')" ] || e2e_fail "something was left on the screen after EXIT TO DOS"
e2e_pass "exit to dos"

# A sibling that exists, installed without .EXE and in lower case.
e2e_stand_in nvfl "FLIGHT PLANNER STAND-IN"
e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 3
e2e_wait_for "FLIGHT PLANNER STAND-IN"
e2e_pass "flight planner started in its place"

# One that does not: the fatal-error screen, readable after the end.
rm "$E2E_DIR/nvfl"
e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 3
status=$(e2e_exit_status)
[ "$status" != 0 ] || e2e_fail "exit status 0 after the fatal-error screen"
after=$(e2e_screen_after_exit)
grep -qF "A FATAL error has occurred. Please RE-BOOT." <<<"$after" || e2e_fail "fatal message not left on the screen"
grep -qF "ERR =  53  LINE  4000" <<<"$after" || e2e_fail "error numbers not left on the screen"
e2e_pass "missing flight planner"

rm "$E2E_DIR/PARM.OVL"
e2e_start "$airport"
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after the missing-PARM.OVL message"
grep -qF "PARM.OVL File Missing. Run NVIN.EXE" <<<"$(e2e_screen_after_exit)" || e2e_fail "missing-file message"
e2e_pass "missing PARM.OVL"
