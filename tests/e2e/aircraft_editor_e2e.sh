#!/usr/bin/env bash
# The aircraft work screen in a real terminal: find a record by a name prefix,
# change a field and save; add a record and find it again; delete it. The data
# files are checked byte for byte after each save and delete.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/data_base.sh"
aircraft=$2

e2e_parm
dir=$E2E_DIR/AIRCRAFT
db_empty_indexes "$dir"
{ db_slot "$AIRCRAFT_WIDTHS"; db_slot "$AIRCRAFT_WIDTHS" "SKYHAWK N1190F" 1 172N LYCOMBING; } >"$dir/AIRCRAFT.DAT"
db_words 2 2 >"$dir/RECORD.IDX"
db_words 2 2 >"$dir/S.IDX"

e2e_start "$aircraft"
e2e_wait_for " 7  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Aircraft   Add Record   Delete Record   Quit "
e2e_expect_text 1 2 "AIRCRAFT FILES  "
e2e_expect_text 18 1 "╔═══  MENU COMMANDS  ══"
e2e_pass "work screen"

# Select by the prefix "sky"; the model number (field 3) becomes 182.
e2e_send S
e2e_wait_for "Enter AIRCRAFT NAME or NUMBER and/or press [RET]"
e2e_send s k y Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 4 14 "SKYHAWK N1190F"
e2e_send Down Down 1 8 2 PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Quit "
e2e_expect_text 18 5 " FUNCTION KEY COMMANDS "
e2e_send S
e2e_wait_for " Select Aircraft "
[ "$(db_hex "$dir/AIRCRAFT.DAT" 236 236)" = "$(db_slot "$AIRCRAFT_WIDTHS" "SKYHAWK N1190F" 1 182 LYCOMBING | db_hex_of)" ] ||
  e2e_fail "slot 2 after the save"
e2e_pass "find by name prefix, change a field, save"

# Add under the typed number 40, then find it again.
e2e_send A
e2e_wait_for "Enter NEW record number or press [ENTER] to accept"
e2e_send 4 0 Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 1 74 "  40"
e2e_send b o n a n z a Enter 1 PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Quit "
e2e_send S
e2e_wait_for " Select Aircraft "
[ "$(db_hex "$dir/AIRCRAFT.DAT" $((2 * 236)) 236)" = "$(db_slot "$AIRCRAFT_WIDTHS" BONANZA 1 | db_hex_of)" ] ||
  e2e_fail "slot 3 after the add"
[ "$(db_hex "$dir/RECORD.IDX" 0 2)" = "$(db_words 3 | db_hex_of)" ] || e2e_fail "slot counter after the add"
[ "$(db_hex "$dir/RECORD.IDX" 78 2)" = "$(db_words 3 | db_hex_of)" ] || e2e_fail "record 40 not in slot 3"
[ "$(db_hex "$dir/B.IDX")" = "$(db_words 2 40 | db_hex_of)" ] || e2e_fail "letter index B after the add"
e2e_send S
e2e_wait_for "Enter AIRCRAFT NAME or NUMBER and/or press [RET]"
e2e_send b o n Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 4 14 "BONANZA"
e2e_expect_text 1 74 "  40"
e2e_send Escape
e2e_wait_for " Select Aircraft "
e2e_pass "add a record and find it again"

# Delete it by name, confirmed with Y.
e2e_send D
e2e_wait_for "Enter AIRCRAFT NAME or NUMBER and/or press [RET]"
e2e_send B O N Enter
e2e_wait_for "Delete this AIRCRAFT (Y/N) ?"
e2e_send Y
e2e_wait_for " Select Aircraft "
[ "$(db_hex "$dir/RECORD.IDX" 78 2)" = "$(db_words 0 | db_hex_of)" ] || e2e_fail "record 40 still mapped"
[ "$(db_hex "$dir/B.IDX" 0 2)" = "$(db_words 1 | db_hex_of)" ] || e2e_fail "letter index B after the delete"
e2e_send S
e2e_wait_for "Enter AIRCRAFT NAME or NUMBER and/or press [RET]"
e2e_send B O N Enter
e2e_wait_for " NO MATCHES"  # tmux drops the trailing blank of the last row
e2e_send Escape
e2e_wait_for " Select Aircraft "
e2e_pass "delete"

# Esc on the bar only sounds a low tone; Quit goes back to the main menu.
e2e_send Escape
sleep 0.3
e2e_expect_text 20 13 " Select Aircraft "
e2e_send Q
e2e_wait_for " 7  EXIT TO DOS"
e2e_send 7
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "back to the main menu and out"
