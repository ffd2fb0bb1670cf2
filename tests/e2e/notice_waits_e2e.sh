#!/usr/bin/env bash
# A one-second notice stands its second however soon after the previous wait
# it begins: "No such AIRPORT number" again and again, each try's Enter a
# moment (0.2 to 1.5 s) after the notice before went away.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/data_base.sh"
airport=$1

e2e_parm
db_kennedy_airport

notice="No such AIRPORT number"
now_ms() { date +%s%3N; }
sleep_until_ms() {
  local left=$(($1 - $(now_ms)))
  [ $left -le 0 ] || sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}

# Watches the screen until the notice has come and gone (10 s at most) and
# prints the milliseconds from the last screen without it before it came to
# the first screen without it after: never less than the time it stood, and
# -1 when it never showed. gone_at is set to the moment it was seen gone.
gone_at=0
notice_span() {
  local before t seen=0 deadline=$(($(now_ms) + 10000))
  before=$(now_ms)
  while :; do
    t=$(now_ms)
    if e2e_screen | grep -qF -- "$notice"; then
      seen=1
    elif [ $seen = 1 ]; then
      gone_at=$(now_ms)
      echo $((gone_at - before)) >"$E2E_DIR/span"
      return
    else
      before=$t
    fi
    if [ "$t" -ge $deadline ]; then
      gone_at=$(now_ms)
      echo -1 >"$E2E_DIR/span"
      return
    fi
  done
}

e2e_start "$airport"
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 1
e2e_wait_for " Select Airport "
e2e_send S
e2e_wait_for "Enter AIRPORT NAME or NUMBER and/or press [RET]"
e2e_send 4 Enter
notice_span
[ "$(cat "$E2E_DIR/span")" -ge 900 ] || e2e_fail "the first notice stood $(cat "$E2E_DIR/span") ms"

for gap in 200 500 800 950 1500; do
  e2e_send 4
  sleep_until_ms $((gone_at + gap))
  e2e_send Enter
  notice_span
  span=$(cat "$E2E_DIR/span")
  [ "$span" -ge 900 ] || e2e_fail "begun $gap ms after the one before, the notice stood $span ms (-1: never)"
  e2e_pass "a gap of $gap ms: the notice stood at most $span ms, at least 900"
done

e2e_send Escape
e2e_wait_for " Select Airport "
e2e_send Q
e2e_wait_for " 6  EXIT TO DOS"
e2e_send 6
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
