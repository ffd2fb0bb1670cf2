#!/usr/bin/env bash
# A first run in a window smaller than 80x25: the program waits behind the
# notice, keys typed there are dropped, and once the window is large enough
# the title screen shows its second and the main menu is as it always is.
source "$(dirname "$0")/lib.sh"
airport=$1

title_top="╔$(printf '═%.0s' {1..49})╗"
# The screen with its colours, without row 2 (the running clock and the date).
screen_without_clock() { e2e_tmux capture-pane -e -p -t main | sed 2d; }

e2e_parm
e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
reference=$(screen_without_clock)
e2e_send Up Enter
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status of the reference run"

E2E_COLS=60 E2E_ROWS=20 e2e_start "$airport"
e2e_wait_for "Please make this window at least 80x25."
e2e_wait_for "It is 60x20 now."
# Typed blind: a 3 would start the flight planner (missing, so the fatal-error screen).
e2e_send 3 Down Enter
sleep 1.5  # longer than the title's second
e2e_screen | grep -qF "It is 60x20 now." || e2e_fail "the notice went away in a window still too small"
e2e_pass "paused behind the notice"

e2e_resize 70 25
e2e_wait_for "It is 70x25 now."
e2e_resize 80 25
e2e_wait_for "$title_top"
e2e_pass "title screen once the window is large enough"
e2e_wait_for " 6  EXIT TO DOS"
[ "$(screen_without_clock)" = "$reference" ] || e2e_fail "the main menu differs from that of a start in a large window"
e2e_pass "main menu unchanged by the keys typed behind the notice"

e2e_send Up Enter
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "exit to dos"
