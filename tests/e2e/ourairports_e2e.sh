#!/usr/bin/env bash
# An airport data base filled by nvdb from OurAirports' files (the Colorado
# fixture) in the airport program in a real terminal: the F1 listing shows
# every airport, and each one, selected by its number on the work screen,
# shows the fields nvdb export gives for it at their places on the form.
source "$(dirname "$0")/lib.sh"
airport=$1
nvdb="$(dirname "$airport")/nvdb"
fixture="$(cd "$(dirname "$0")/../nvdb/ourairports_colorado" && pwd)"
[ -x "$nvdb" ] || { echo "SKIPPED: $nvdb is not built"; exit 77; }

e2e_parm
"$nvdb" init airport "$E2E_DIR/AIRPORT" >/dev/null
"$nvdb" import airport "$E2E_DIR/AIRPORT" "$fixture/airports.csv" --from ourairports --region US-CO \
  >"$E2E_DIR/import.out" 2>/dev/null || e2e_fail "nvdb import: $(cat "$E2E_DIR/import.out")"
grep -qF "nvdb: 11 airports added" "$E2E_DIR/import.out" || e2e_fail "nvdb import: $(cat "$E2E_DIR/import.out")"
# The records as nvdb export gives them; no value of the fixture holds a comma or a quote.
"$nvdb" export airport "$E2E_DIR/AIRPORT" | tail -n +2 | tr -d '\r' >"$E2E_DIR/records.csv"
grep -q '"' "$E2E_DIR/records.csv" && e2e_fail "a quoted value in the export"
[ "$(wc -l <"$E2E_DIR/records.csv")" = 11 ] || e2e_fail "the export holds $(wc -l <"$E2E_DIR/records.csv") records"

e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 2
e2e_wait_for "SCREEN ONLY"
e2e_send 1
e2e_wait_for " CHOOSE KEY BELOW "
e2e_send F1
e2e_wait_for "Press Any Key"
# Rows 7 to 17 list the eleven; each line begins with the record's number and name.
listed=$(e2e_screen | sed -n 7,17p)
while IFS=, read -r number name _; do
  grep -qE "^ +$number $name +CO " <<<"$listed" || e2e_fail "record $number ($name) is not listed"
done <"$E2E_DIR/records.csv"
e2e_send Space
e2e_wait_for "Sorting Information"
e2e_wait_for "[ Any Key to Continue ]"
e2e_expect_text 12 27 "Matched Records =  11"
e2e_send Space
e2e_wait_for " F1 = LIST ALPHABETICALLY"
e2e_send Escape
e2e_wait_for " 6  EXIT TO DOS"
e2e_pass "the F1 listing shows the eleven airports"

# The form's value areas: field number, row, column and width (as the form table has them).
fields="1:4:13:20 2:4:52:2 3:4:71:5 4:5:19:6 11:10:9:6 12:10:52:6 13:11:16:15 14:11:60:6 15:12:16:15 16:12:59:6 19:14:11:50 20:15:23:42"
e2e_send 1
e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
while IFS=, read -r -a record; do
  number=${record[0]}
  e2e_send S
  e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
  e2e_send "$number" Enter
  e2e_wait_for " ESCape to EXIT "
  e2e_expect_text 1 74 "$(printf '%4d' "$number")"
  for field in $fields; do
    IFS=: read -r n row col width <<<"$field"
    line=$(e2e_row "$row")
    shown=${line:$((col - 1)):$width}
    shown=${shown%"${shown##*[! ]}"}  # without its trailing blanks
    [ "$shown" = "${record[$n]:-}" ] ||
      e2e_fail "record $number, field $n reads '$shown' on the work screen, nvdb export gives '${record[$n]:-}'"
  done
  e2e_send Escape
  e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
done <"$E2E_DIR/records.csv"
# One of them spelled out, in case the export and the screen were both wrong alike.
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send e a g Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 4 13 "EAGLE CO RGNL"
e2e_expect_text 10 9 "135.57"
e2e_expect_text 11 16 "RLG KREMMLING"
e2e_expect_text 14 11 "KEGE EGE EAGLE N39 38.6 W106 55.1"
e2e_expect_text 15 23 "KGJT KBJC KAPA"
e2e_send Escape
e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
e2e_pass "each airport reads on the work screen as nvdb export gives it"

e2e_send Q
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "exit to dos"
