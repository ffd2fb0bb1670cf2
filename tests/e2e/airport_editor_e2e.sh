#!/usr/bin/env bash
# The airport work screen in a real terminal: find a record by a name prefix,
# change a field and save; add a record and find it again; delete it. The data
# files are checked byte for byte after each save and delete.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/data_base.sh"
airport=$1

e2e_parm
dir=$E2E_DIR/AIRPORT
db_empty_indexes "$dir"
{ db_slot "$AIRPORT_WIDTHS"; db_slot "$AIRPORT_WIDTHS" KENNEDY NY 13; db_slot "$AIRPORT_WIDTHS" DENVER CO 5431; } >"$dir/AIRPORT.DAT"
db_words 3 2 3 >"$dir/RECORD.IDX"
db_words 2 2 >"$dir/K.IDX"
db_words 2 3 >"$dir/D.IDX"

e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
e2e_expect_text 1 31 "WORK WITH"
e2e_expect_text 9 33 "══ NAVAIDS ══"
e2e_expect_text 24 13 "Use TAB Key or SPACE Bar to Select - RETurn to Choose"
e2e_pass "work screen"

# Select by the name prefix "ken", then the state (field 2) becomes NJ and field 3 is left as it is.
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send k e n Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 4 13 "KENNEDY"
e2e_expect_text 1 74 "   2"
e2e_send Down n j PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Print   Quit "
e2e_send S
e2e_wait_for " Select Airport "
expected=$( { db_slot "$AIRPORT_WIDTHS" KENNEDY NJ 13; } | db_hex_of)
[ "$(db_hex "$dir/AIRPORT.DAT" 267 267)" = "$expected" ] || e2e_fail "slot 2 after the save"
[ "$(db_hex "$dir/RECORD.IDX")" = "$(db_words 3 2 3 | db_hex_of)" ] || e2e_fail "the record map changed on a rewrite"
e2e_pass "find by name prefix, change a field, save"

# Add with the proposed number 4, then find it again by its name.
e2e_send E
e2e_wait_for "Enter NEW record number or press [ENTER] to accep"
e2e_send Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 1 74 "   4"
e2e_send n e w p o r t Enter r i PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Print   Quit "
e2e_send S
e2e_wait_for " Select Airport "
[ "$(db_hex "$dir/AIRPORT.DAT" $((3 * 267)) 267)" = "$(db_slot "$AIRPORT_WIDTHS" NEWPORT RI | db_hex_of)" ] ||
  e2e_fail "slot 4 after the add"
[ "$(db_hex "$dir/RECORD.IDX")" = "$(db_words 4 2 3 4 | db_hex_of)" ] || e2e_fail "record map after the add"
[ "$(db_hex "$dir/N.IDX")" = "$(db_words 2 4 | db_hex_of)" ] || e2e_fail "letter index N after the add"
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send N E W P Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 4 13 "NEWPORT"
e2e_expect_text 4 52 "RI"
e2e_send Escape
e2e_wait_for " Select Airport "
e2e_pass "add a record and find it again"

# Delete it: found by number, confirmed with Y.
e2e_send D
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send 4 Enter
e2e_wait_for "Delete this AIRPORT (Y/N) ?"
e2e_expect_text 4 13 "NEWPORT"
e2e_send y
e2e_wait_for " Select Airport "
[ "$(db_hex "$dir/RECORD.IDX")" = "$(db_words 4 2 3 0 | db_hex_of)" ] || e2e_fail "record map after the delete"
[ "$(db_hex "$dir/N.IDX" 0 2)" = "$(db_words 1 | db_hex_of)" ] || e2e_fail "letter index N after the delete"
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send 4 Enter
e2e_wait_for "No such AIRPORT number"
e2e_send Escape
e2e_wait_for " Select Airport "
e2e_pass "delete"

e2e_send Q
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "back to the main menu and out"
