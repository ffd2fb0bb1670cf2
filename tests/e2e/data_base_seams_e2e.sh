#!/usr/bin/env bash
# Both programs at the seams of their data bases, in a real terminal: the add
# prompt with a long proposal, an add refused because the data base is full, a
# directory standing where a data base file should be, and a path of blanks
# only at FORMAT NEW DATA BASE.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/data_base.sh"
airport=$1
aircraft=$2

e2e_parm
dir=$E2E_DIR/AIRPORT
db_kennedy_airport 1001  # slot counter 1001: the proposal is 1002

e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
e2e_send E
e2e_wait_for "Enter NEW record number or press [ENTER] to accept 1002 ►"
e2e_pass "the airport proposal 1002 stands whole before the input"

# The data base fills up while the new record is typed: the save is refused,
# the message stays, the typed record stays on the form, nothing is written.
e2e_send 7 Enter
e2e_wait_for " ESCape to EXIT "
e2e_send n e w p o r t Enter r i
db_words 32767 2 >"$dir/RECORD.IDX"
before=$(cat "$dir"/* | db_hex_of)
e2e_send PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Print   Quit "
e2e_send S
e2e_wait_for "The data base is full: no more records can be added."
sleep 1
e2e_expect_text 24 14 "The data base is full: no more records can be added."
e2e_expect_text 4 13 "newport"
e2e_expect_text 4 52 "ri"
e2e_expect_text 1 74 "   7"
[ "$(cat "$dir"/* | db_hex_of)" = "$before" ] || e2e_fail "a refused add wrote to the data base"
e2e_send Escape
e2e_wait_for " Select Airport "
e2e_pass "an add into a full data base is refused and the typed record stays"

# A directory in place of a letter index and of the data file: the search
# finds nothing and the number has no record, where the program used to end
# with the fatal-error screen; the add that would write them is a disk error.
db_words 3 2 >"$dir/RECORD.IDX"
rm "$dir/K.IDX" "$dir/AIRPORT.DAT"
mkdir "$dir/K.IDX" "$dir/AIRPORT.DAT"
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
# Each key is searched once its typed text has gone from the prompt; the
# prompt must then stand again on the work screen.
for typed in ken 2; do
  e2e_send "$typed"
  e2e_wait_for "[RET] $typed►"
  e2e_send Enter
  e2e_wait_gone "[RET] $typed►"
  e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET] ►"
  ! e2e_screen | grep -qF "FATAL" || e2e_fail "the fatal-error screen after $typed"
done
e2e_send Escape
e2e_wait_for " Select Airport "
e2e_send E
e2e_wait_for "Enter NEW record number or press [ENTER] to accept 4 ►"
e2e_send Enter
e2e_wait_for " ESCape to EXIT "
e2e_send k i l o PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Print   Quit "
e2e_send S
e2e_wait_for "A DISK error has occured. Please check disks and press return."
e2e_send Enter
e2e_wait_for " 6  EXIT TO DOS"
[ -d "$dir/K.IDX" ] && [ -d "$dir/AIRPORT.DAT" ] || e2e_fail "the directories were touched"
[ "$(db_hex "$dir/RECORD.IDX")" = "$(db_words 3 2 | db_hex_of)" ] || e2e_fail "the record map was written"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "a directory in place of a data base file is a missing file"

# The aircraft program: a proposal of two digits stands whole; a path of
# blanks only at FORMAT NEW DATA BASE goes back to the main menu at once.
dir=$E2E_DIR/AIRCRAFT
db_empty_indexes "$dir"
db_words 9 >"$dir/RECORD.IDX"
e2e_start "$aircraft"
e2e_wait_for " 7  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Aircraft "
e2e_send A
e2e_wait_for "Enter NEW record number or press [ENTER] to accept 10 ►"
e2e_send Escape
e2e_wait_for " Select Aircraft "
e2e_send Q
e2e_wait_for " 7  EXIT TO DOS"
e2e_pass "the aircraft proposal 10 stands whole before the input"

listing=$(ls -A "$E2E_DIR")
e2e_send 6
e2e_wait_for "Please input complete path"
e2e_send '   ' Enter
e2e_wait_for " 7  EXIT TO DOS"
! e2e_screen | grep -qF "Ready to install" || e2e_fail "a path of blanks was taken"
[ "$(ls -A "$E2E_DIR")" = "$listing" ] || e2e_fail "a path of blanks made files"
e2e_send 7
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "a path of blanks only ends FORMAT NEW DATA BASE"
