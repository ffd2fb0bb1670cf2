#!/usr/bin/env bash
# The aircraft program in a real terminal: title, main menu, INFORMATION, a
# sibling that exists and one that does not, EXIT TO DOS, no PARM.OVL.
source "$(dirname "$0")/lib.sh"
aircraft=$2

e2e_parm
e2e_start "$aircraft"
e2e_wait_for "Aircraft Data Base Module"
e2e_wait_for " 7  EXIT TO DOS"
e2e_expect_row 3 "$(printf '║%25s%s%26s║' '' 'AIRCRAFT DATA BASE MANAGER' '')"
e2e_expect_row 5 "$(printf '%34s%s' '' '"Jo Pilot"')"
e2e_expect_text 16 9 "$(printf '║%16s%s%20s║' '' ' 6  FORMAT NEW DATA BASE ' '')"
e2e_pass "main menu"

e2e_send 3
e2e_wait_for "[ INSTALL ]"
e2e_wait_for "See HELP - AIRCRAFT for a more thorough discussion."
e2e_send x
e2e_wait_gone "[ INSTALL ]"
e2e_wait_for " 7  EXIT TO DOS"
e2e_pass "information"

# PILOT'S CALCULATOR is missing: a low tone and the menu again.
e2e_send 5
sleep 0.5
e2e_wait_for " 7  EXIT TO DOS"
[ "$(e2e_tmux display-message -p -t main '#{pane_dead}')" = 0 ] || e2e_fail "the program ended"
e2e_pass "missing calculator"

e2e_send 7
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
[ -z "$(e2e_screen_after_exit | tr -d '\n')" ] || e2e_fail "something was left on the screen after EXIT TO DOS"
e2e_pass "exit to dos"

e2e_stand_in NVCL.EXE "CALCULATOR STAND-IN"
e2e_start "$aircraft"
e2e_wait_for " 7  EXIT TO DOS"
e2e_send 5
e2e_wait_for "CALCULATOR STAND-IN"
e2e_pass "calculator started in its place"

rm "$E2E_DIR/PARM.OVL"
e2e_start "$aircraft"
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after the missing-PARM.OVL message"
grep -qF "PARM.OVL File Missing. Run NVUP.EXE or NVIN.EXE" <<<"$(e2e_screen_after_exit)" || e2e_fail "missing-file message"
e2e_pass "missing PARM.OVL"
