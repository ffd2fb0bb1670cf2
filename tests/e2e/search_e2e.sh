#!/usr/bin/env bash
# SEARCH RECORDS of the airport program in a real terminal: SHEET PAPER with
# printer port 1 going to a file, F1 over a sample data base of 60 airports,
# the statistics window, and the printed pages in the file.
source "$(dirname "$0")/lib.sh"
airport=$1
make_sample="$(dirname "$airport")/make_sample_airports"
[ -x "$make_sample" ] || { echo "SKIPPED: $make_sample is not built"; exit 77; }

e2e_parm
"$make_sample" "$E2E_DIR/AIRPORT" 60 >/dev/null
printed="$E2E_DIR/printer.txt"
e2e_start "$airport" NVKIT_LPT1="$printed" NVKIT_PRINTER_RAW=1
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 2
e2e_wait_for "Report Choice"
e2e_wait_for "SHEET PAPER"
e2e_send 2
e2e_wait_for " CHOOSE KEY BELOW "
e2e_expect_text 2 42 "Press P to Toggle Off"
e2e_expect_text 2 76 "ON "
e2e_expect_text 4 4 "#   AIRPORT"
e2e_pass "search screen with printing on"

e2e_send F1
e2e_wait_for "Press Any Key"
# The list ends with the last names of Z; the row above the empty row 18 holds the last one.
e2e_row 17 | grep -qE '^ +[0-9]+ Z' || e2e_fail "the last listed record is not under Z"
e2e_send Space
e2e_wait_for "Sorting Information"
e2e_wait_for "[ Any Key to Continue ]"
e2e_expect_text 10 27 "Searching LISTING ALL"
e2e_expect_text 12 27 "Matched Records =  60"
e2e_expect_text 13 27 "Total Searched  =  60"
e2e_screen | grep -qF "Represents  100 % of Total" || e2e_fail "percent line"
e2e_pass "statistics window"

e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_expect_text 2 76 "OFF"
e2e_send Escape
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"

[ -f "$printed" ] || e2e_fail "nothing was printed"
# 66 lines of page 1, the 8-line header of page 2 and its 10 records, the closing footer.
lines=$(grep -c $'\r$' "$printed")
[ "$lines" = 92 ] || e2e_fail "the printed file has $lines lines, expected 92"
[ "$(grep -vc $'\r$' "$printed")" = 0 ] || e2e_fail "a printed line does not end with CR LF"
sed -n 1p "$printed" | grep -qE '^   [0-9]{2}-[0-9]{2}-[0-9]{4}   Searching  LISTING ALL {21}Page 1 '$'\r''$' ||
  e2e_fail "page header line 1: $(sed -n 1p "$printed")"
sed -n 3p "$printed" | grep -qF "Airport List for Jo Pilot" || e2e_fail "page title"
sed -n 60p "$printed" | grep -qF "Matches Total =  50   |   Total Searched  50" || e2e_fail "page 1 footer"
sed -n 67p "$printed" | grep -qF "Page 2 " || e2e_fail "page 2 header"
sed -n 86p "$printed" | grep -qF "Matches Total =  60   |   Total Searched  60" || e2e_fail "closing footer"
e2e_pass "printed file"

# Keys typed during a long listing act at once: Space pauses it, Escape then
# abandons it, and the statistics count only what was listed.
rm -rf "$E2E_DIR/AIRPORT"
"$make_sample" "$E2E_DIR/AIRPORT" 9998 >/dev/null
e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 2
e2e_wait_for "SCREEN ONLY"
e2e_send 1
e2e_wait_for " CHOOSE KEY BELOW "
e2e_send F1 Space
e2e_wait_for " OPTIONS "
sleep 0.5
e2e_screen | grep -qF "Press Any Key" && e2e_fail "the listing ran on after Space"
e2e_send Escape
e2e_wait_for "Press Any Key"
e2e_send Space
e2e_wait_for "[ Any Key to Continue ]"
matched=$(e2e_row 12 | sed -n 's/.*Matched Records = *\([0-9]*\).*/\1/p')
[ -n "$matched" ] && [ "$matched" -lt 9998 ] || e2e_fail "an abandoned listing shows '$matched' matched records"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_send Escape
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "pause and abandon in a real terminal ($matched of 9998 listed)"

# A printer command that goes away at once: every write to it fails, and the
# listing, its statistics and the program go on without a message.
rm -rf "$E2E_DIR/AIRPORT"
"$make_sample" "$E2E_DIR/AIRPORT" 60 >/dev/null
e2e_start "$airport" "NVKIT_LPT1=|exit 0"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 2
e2e_wait_for "SHEET PAPER"
e2e_send 2
e2e_wait_for " CHOOSE KEY BELOW "
e2e_expect_text 2 76 "ON "
e2e_send F1
e2e_wait_for "Press Any Key"
e2e_send Space
e2e_wait_for "[ Any Key to Continue ]"
e2e_expect_text 12 27 "Matched Records =  60"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_send Escape
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after a failing printer"
e2e_pass "a printer that fails costs only its output"
