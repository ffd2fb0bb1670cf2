#!/usr/bin/env bash
# SEARCH RECORDS in a real terminal. Airport program: SHEET PAPER with
# printer port 1 going to a file, F1 over a sample data base of 60 airports,
# the statistics window, and the printed pages in the file. Aircraft program:
# its report choice, F1 over the demo aircraft printed to a file, F2 by
# manufacturer and F3 by engines with their statistics.
source "$(dirname "$0")/lib.sh"
airport=$1
aircraft=${2:-}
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

# The aircraft program over the demo aircraft: the install record and the 8
# demo types, all single-engined.
[ -n "$aircraft" ] || { echo "SKIPPED: no aircraft program given"; exit 77; }
nvdb="$(dirname "$aircraft")/nvdb"
demo_csv="$(dirname "$0")/../../demo/aircraft.csv"
"$nvdb" init aircraft "$E2E_DIR/AIRCRAFT" --force >/dev/null
"$nvdb" import aircraft "$E2E_DIR/AIRCRAFT" "$demo_csv" >/dev/null
rm -f "$printed"
e2e_start "$aircraft" NVKIT_LPT1="$printed" NVKIT_PRINTER_RAW=1
e2e_wait_for " 7  EXIT TO DOS"
e2e_send 2
e2e_wait_for "SHEET PAPER"
e2e_expect_text 2 32 "NV-KIT AIRCRAFT"
e2e_expect_text 3 24 "Search Screen REPORT Preparation"
e2e_expect_text 4 1 "╚═"
e2e_send 2
e2e_wait_for " CHOOSE KEY BELOW "
e2e_expect_text 2 42 "Press P to Toggle Off"
e2e_expect_text 2 76 "ON "
e2e_expect_row 4 "   #   AIRCRAFT         ENGINES   MANUFACTURER   YEAR    SMOH"
e2e_expect_text 21 28 "F2 = LIST BY MANUFACTURER"
e2e_expect_text 22 28 "F3 = LIST BY # ENGINES"
e2e_expect_text 24 30 "Press ESCape To Exit"
e2e_pass "aircraft report choice and search screen"

# F1: no hold before the statistics window; the list stands in alphabetical
# order left of the window (columns 1 to 16 of rows 9 to 17).
e2e_send F1
e2e_wait_for "[ Any Key to Continue ]"
listed=$(e2e_screen | sed -n 9,17p | cut -c1-16 | tr '\n' '|')
[ "$listed" = "    8 ARCHER II |    3 CESSNA 152|    4 CESSNA 172|    5 CESSNA 182|    9 GRUMMAN AA|   10 PIPER J-3 |    2 SKYHAWK N1|    6 STATIONAIR|    7 WARRIOR II|" ] ||
  e2e_fail "the listed aircraft: $listed"
e2e_expect_text 10 27 "Searching LISTING ALL"
e2e_expect_text 12 27 "Matched Records =  9 "
e2e_expect_text 13 27 "Total Searched  =  9 "
e2e_screen | grep -qF "Represents  100 % of Total" || e2e_fail "percent line"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_expect_text 2 42 " Press P to Toggle On "
e2e_expect_text 2 76 "OFF"
e2e_pass "aircraft F1 and its statistics"

# The printed list: header, 9 record lines, the closing footer; the record
# number from column 2, the name's first 17 characters from column 8, then
# the columns from Mfgr on.
[ "$(grep -c $'\r$' "$printed")" = 25 ] || e2e_fail "the printed aircraft list has $(grep -c $'\r$' "$printed") lines, expected 25"
sed -n 3p "$printed" | grep -qF "$(printf '%25sAIRCRAFT List for Jo Pilot\r' '')" || e2e_fail "aircraft page title"
[ "$(sed -n 6p "$printed")" = "Record # AIRCRAFT        Mfgr          Year  Engines   Ceiling SMOH TOTAL"$'\r' ] ||
  e2e_fail "aircraft column headings: $(sed -n 6p "$printed")"
# CESSNA 172S SKYHAWK, record 4: name cut to 17 characters, ceiling 14000, no hours.
[ "$(sed -n 11p "$printed")" = "  4    CESSNA 172S SKYHA CESSNA          1998  1       14000              "$'\r' ] ||
  e2e_fail "aircraft record line: '$(sed -n 11p "$printed")'"
sed -n 19p "$printed" | grep -qF "Matches Total =  9   |   Total Searched  9" || e2e_fail "aircraft closing footer"
e2e_pass "printed aircraft list"

# F2 by manufacturer: one character is refused and asked again; the whole
# name finds the Pipers in the order of the letter indexes.
e2e_send F2
e2e_wait_for "Enter NAME to search "
e2e_expect_text 2 42 "     MANUFACTURER     "
e2e_send c
e2e_wait_for "Enter NAME to search c►"
e2e_send Enter
e2e_wait_gone "Enter NAME to search c►"
e2e_expect_text 22 10 "Enter NAME to search ►  "
e2e_screen | grep -qF "[ Any Key to Continue ]" && e2e_fail "a one-character manufacturer was searched"
e2e_send p i p e r Enter
e2e_wait_for "[ Any Key to Continue ]"
e2e_screen | grep -qF " Searching MFGRS For  PIPER" || e2e_fail "row 24 while searching by manufacturer"
listed=$(e2e_screen | sed -n 15,17p | cut -c1-16 | tr '\n' '|')
[ "$listed" = "    8 ARCHER II |   10 PIPER J-3 |    7 WARRIOR II|" ] || e2e_fail "the Pipers: $listed"
e2e_expect_text 10 27 "Searching MANUFACTURER  PIPER"
e2e_expect_text 12 27 "Matched Records =  3 "
e2e_expect_text 13 27 "Total Searched  =  9 "
e2e_screen | grep -qF "Represents  33 % of Total" || e2e_fail "manufacturer percent line"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_pass "aircraft F2 by manufacturer"

# F3 by engines: one character is compared, so 12 finds every single-engined type.
e2e_send F3
e2e_wait_for "Enter number engines to search  "
e2e_expect_text 2 42 "    BY ENGINE CLASS   "
e2e_send 1 2 Enter
e2e_wait_for "[ Any Key to Continue ]"
e2e_expect_text 10 27 "Searching ENGINE CLASS  1 "
e2e_expect_text 12 27 "Matched Records =  9 "
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_send F3
e2e_wait_for "Enter number engines to search  "
e2e_send 2 Enter
e2e_wait_for "[ Any Key to Continue ]"
e2e_expect_text 12 27 "Matched Records =  0 "
e2e_screen | grep -qF "Represents less than 1% of Total" || e2e_fail "no twin-engined type"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_pass "aircraft F3 by engines"

e2e_send Escape
e2e_wait_for " 7  EXIT TO DOS"
e2e_send 7
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "aircraft exit status"
[ "$(grep -c $'\r$' "$printed")" = 25 ] || e2e_fail "the searches printed with printing off"
e2e_pass "aircraft searches printed nothing with printing off"
