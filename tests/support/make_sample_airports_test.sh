#!/usr/bin/env bash
# make_sample_airports refuses a count it cannot write, with its usage,
# before it writes anything; a count it can write it writes whole.
set -uo pipefail
make=${1:?usage: make_sample_airports_test.sh MAKE_SAMPLE_AIRPORTS}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for count in 9999 10000 -1 abc 12x "" 99999999999; do
  "$make" "$work/db" "$count" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 2 ] || fail "count \"$count\": exit status $status, expected 2"
  grep -qF "usage: make_sample_airports DIR COUNT (COUNT from 0 to 9998" "$work/err" ||
    fail "count \"$count\": no usage message: $(cat "$work/err")"
  [ ! -e "$work/db" ] || { fail "count \"$count\": wrote $work/db"; rm -rf "$work/db"; }
done
"$make" "$work/db" >"$work/out" 2>"$work/err"
[ $? = 2 ] || fail "no count: exit status not 2"

"$make" "$work/db" 9998 >"$work/out" 2>"$work/err" || fail "9998: exit status $?: $(cat "$work/err")"
# Records 2 to 9999: the slot counter is 9999, the data file holds slot 1 and 9998 records.
counter=$(od -An -tu2 -N2 "$work/db/RECORD.IDX" | tr -d ' ')
[ "$counter" = 9999 ] || fail "9998: slot counter $counter"
[ "$(stat -c %s "$work/db/AIRPORT.DAT")" = $((9999 * 267)) ] || fail "9998: AIRPORT.DAT is not 9999 slots"

[ "$failures" = 0 ] && echo "make_sample_airports: all passed"
exit $((failures > 0))
