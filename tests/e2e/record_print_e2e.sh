#!/usr/bin/env bash
# The airport save choice's Print in a real terminal: a record found by name,
# one field changed on the form, Print, and the printed block byte for byte in
# the file printer port 1 goes to; then a configured printer that is not ready
# prints nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/data_base.sh"
airport=$1

e2e_parm
dir=$E2E_DIR/AIRPORT
db_empty_indexes "$dir"
# Record 2 with every field filled, NAV 2 Freq (113.0) included.
db_slot "$AIRPORT_WIDTHS" >"$dir/AIRPORT.DAT"
db_slot "$AIRPORT_WIDTHS" "MEIGS FIELD" IL 593 36 17000 16500 312-555-1212 312-555-0000 "LAKE MICHIGAN" \
  "100LL JET-A" 128.25 120.30 "CHICAGO HEIGHTS" 114.2 KEDZIE 248 109.1 113.0 "DOWNTOWN STRIP" "OHARE MIDWAY" \
  >>"$dir/AIRPORT.DAT"
db_words 2 2 >"$dir/RECORD.IDX"
db_words 2 2 >"$dir/M.IDX"

printed=$E2E_DIR/printer.txt
e2e_start "$airport" NVKIT_LPT1="$printed" NVKIT_PRINTER_RAW=1
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send m e i Enter
e2e_wait_for " ESCape to EXIT "
e2e_expect_text 4 13 "MEIGS FIELD"
# The state becomes wi on the form; the print takes the form's values in capitals.
e2e_send Down w i PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Print   Quit "
e2e_send P
e2e_wait_for " Select Airport "
e2e_expect_text 1 31 "PRINTING"

rule=$(printf '\315%.0s' {1..70})
expected=$E2E_DIR/expected.txt
{
  printf '\r\n%s\r\n\r\n' "$rule"
  printf '%s\r\n' \
    "Airport: MEIGS FIELD, WI" \
    "Altitude: 593" \
    "Active Runway: 36" \
    "North: 17000  East: 16500" \
    "Phone: 312-555-1212  FSS Phone: 312-555-0000" \
    "Hazards: LAKE MICHIGAN" \
    "Fuel Available: 100LL JET-A" \
    "ATIS : 128.25" \
    "Tower: 120.30" \
    "VOR  : CHICAGO HEIGHTS   Frequency 114.2" \
    "NDB  : KEDZIE   Frequency 248" \
    "ILS  : 109.1" \
    "Notes: DOWNTOWN STRIP" \
    "Alternates: OHARE MIDWAY"
  printf '%s\r\n\r\n\n\r\n\r\r\n' "$rule"
} >"$expected"
[ -f "$printed" ] || e2e_fail "nothing was printed"
cmp -s "$printed" "$expected" || {
  diff <(od -c "$expected") <(od -c "$printed") | head -20
  e2e_fail "the printed record differs from the expected bytes"
}
[ "$(tail -c 6 "$printed" | od -An -tu1 | tr -s ' ')" = " 10 13 10 13 13 10" ] || e2e_fail "the block's last bytes"
e2e_pass "printed record, byte for byte"

e2e_send Q
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"

# Port 1 goes to a directory that does not exist: the configured printer is
# not ready, its notice shows, and nothing is printed.
nowhere=$E2E_DIR/no-such-dir/printer.txt
e2e_start "$airport" NVKIT_LPT1="$nowhere"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Airport   Enter New Record   Delete   Help   Quit "
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send 2 Enter
e2e_wait_for " ESCape to EXIT "
e2e_send PgDn Enter
e2e_wait_for " Save Record   Continue Editing   Print   Quit "
e2e_send P
e2e_wait_for "  Printer is not ready  "
e2e_wait_for " Select Airport "
[ ! -e "$nowhere" ] && [ ! -e "$E2E_DIR/no-such-dir" ] || e2e_fail "something was printed to a printer that is not ready"
e2e_send Q
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "a printer that is not ready prints nothing"
