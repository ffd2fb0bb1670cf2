#!/usr/bin/env bash
# Alt+letter, as terminals send it (ESC and the letter at once): in a field it
# is the PC's extended key (Alt+Q is 0,16), which leaves the field for the
# next one with the edits kept; on the command bar it does nothing, as on the
# PC. Esc alone still ends the editing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/data_base.sh"
airport=$1

e2e_parm
dir=$E2E_DIR/AIRPORT
db_kennedy_airport

e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
e2e_send M-q
sleep 0.5
e2e_screen | grep -qF " 6  EXIT TO DOS" && e2e_fail "Alt+Q on the command bar quit to the main menu"
e2e_expect_text 20 9 " Select Airport "
e2e_pass "Alt+Q on the command bar does nothing"

# KENNEDY becomes KEXNEDY, Alt+Q leaves the name field, NJ goes into the state field.
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send k e n Enter
e2e_wait_for " ESCape to EXIT "
e2e_send Right Right X
e2e_wait_for "KEXNEDY"
e2e_send M-q
sleep 0.3
e2e_screen | grep -qF " ESCape to EXIT " || e2e_fail "Alt+Q in a field ended the editing"
e2e_send n j
e2e_wait_for "State :nj"
e2e_expect_text 4 13 "KEXNEDY"
e2e_expect_text 4 52 "nj"
e2e_send PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Print   Quit "
e2e_send S
e2e_wait_for " Select Airport "
[ "$(db_hex "$dir/AIRPORT.DAT" 267 267)" = "$(db_slot "$AIRPORT_WIDTHS" KEXNEDY NJ 13 | db_hex_of)" ] ||
  e2e_fail "slot 2 after the save"
e2e_pass "Alt+Q in a field goes to the next field and keeps the edits"

# Esc alone ends the editing without saving, as before.
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send k e x Enter
e2e_wait_for " ESCape to EXIT "
e2e_send Right Z Escape
e2e_wait_for " Select Airport "
[ "$(db_hex "$dir/AIRPORT.DAT" 267 267)" = "$(db_slot "$AIRPORT_WIDTHS" KEXNEDY NJ 13 | db_hex_of)" ] ||
  e2e_fail "Esc saved the record"
e2e_pass "Esc alone leaves the form unsaved"

e2e_send Q
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
