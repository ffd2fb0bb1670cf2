#!/usr/bin/env bash
# The F1 listing of a full airport data base (record numbers 2 to 9999) in a
# real 80x25 tmux pane, beside the terminal's own floor: `cat` of the same
# 9998 lines in the same pane once the program has ended. For each, the wall
# time from the key that starts it to its last line on the screen, and the
# bytes the pane received meanwhile; then the ratio of the two times.
# usage: tmux_listing.sh BUILD_BIN_DIR [RUNS]   (RUNS: 3 unless given)
set -euo pipefail
bin=$(cd "${1:?usage: tmux_listing.sh BUILD_BIN_DIR [RUNS]}" && pwd)
runs=${2:-3}
command -v tmux >/dev/null || { echo "tmux listing: skipped, tmux is not installed"; exit 0; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/nvk-tmux-bench-XXXXXX")
socket="nvk-bench-$$"
t() { tmux -u -L "$socket" -f /dev/null "$@"; }
trap 't kill-server >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8

printf '%s\r\n' '""' '"NVK"' '"FS"' '"AIRPORT\"' '"AIRCRAFT\"' '"Bench Pilot"' 15 1 '"C"' '"1"' '"0"' '"LPT1:"' >"$dir/PARM.OVL"
"$bin/make_sample_airports" "$dir/AIRPORT" 9998

# The listing's screen lines in its order, from the exported records: number
# right-aligned in 5, name (20), state (2), altitude (5), VOR name (15) and
# frequency (6) with the listing's blanks between, sorted by name (the sample's
# names are in capitals, begin with a letter and are all different, so byte
# order is the listing's order).
"$bin/nvdb" export airport "$dir/AIRPORT" |
  awk -F, 'NR > 1 { printf "%s\t%5d %-20s %-2s     %-5s  %-15s    %-6s\n", $2, $1, $2, $3, $4, $14, $15 }' |
  LC_ALL=C sort -t "$(printf '\t')" -k1,1 | cut -f2- >"$dir/lines"
last_line=$(tail -n 1 "$dir/lines" | sed 's/ *$//')

# The pane: the program, then (in the same pane) a shell that clears the
# screen and waits for Enter before each cat of the lines, and for Enter
# again after it.
cat >"$dir/pane.sh" <<EOF
#!/bin/sh
TERM=tmux-256color "$bin/nvadpd1"
while :; do
  printf '\033[H\033[2JCAT READY'
  read go
  cat lines
  read go
done
EOF
chmod +x "$dir/pane.sh"
t new-session -d -x 80 -y 25 -s main -c "$dir" "$dir/pane.sh"
t set -g status off

screen() { t capture-pane -p -t main 2>/dev/null; }
wait_for() {
  local tries=0
  until screen | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ $tries -lt 3000 ] || { echo "tmux listing: the screen never showed '$1'"; screen; exit 1; }
    sleep 0.005
  done
}
now_ns() { date +%s%N; }
# Starts the pane's output going to a file, to count what it receives.
record() {
  rm -f "$dir/output"
  t pipe-pane -o -t main "cat >'$dir/output'"
  sleep 0.1
}
stop_recording() {
  sleep 0.2
  t pipe-pane -t main
  sleep 0.05
  wc -c <"$dir/output"
}

list_ms=() list_bytes=() cat_ms=() cat_bytes=()
wait_for " 6  EXIT TO DOS"
for ((run = 1; run <= runs; run++)); do
  t send-keys -t main 2
  wait_for "SCREEN ONLY"
  t send-keys -t main 1
  wait_for " CHOOSE KEY BELOW "
  sleep 0.3
  record
  start=$(now_ns)
  t send-keys -t main F1
  wait_for "Press Any Key"
  end=$(now_ns)
  list_ms+=($(((end - start) / 1000000)))
  list_bytes+=("$(stop_recording)")
  [ "$run" -gt 1 ] || screen >"$dir/list_screen"
  t send-keys -t main Space
  wait_for "[ Any Key to Continue ]"
  t send-keys -t main Space
  wait_for " F1 = LIST ALPHABETICALLY"
  t send-keys -t main Escape
  wait_for " 6  EXIT TO DOS"
done
# The list ends on row 17 ("Press Any Key" on row 18): its last 11 lines must
# be the last 11 lines cat shows.
if [ "$(sed -n 7,17p "$dir/list_screen")" != "$(tail -n 11 "$dir/lines" | sed 's/ *$//')" ]; then
  echo "tmux listing: the lines for cat are not the listing's"
  exit 1
fi
t send-keys -t main 6
wait_for "CAT READY"
for ((run = 1; run <= runs; run++)); do
  record
  start=$(now_ns)
  t send-keys -t main Enter
  wait_for "$last_line"
  end=$(now_ns)
  cat_ms+=($(((end - start) / 1000000)))
  cat_bytes+=("$(stop_recording)")
  # Rows 14 to 24 (the cursor waits on row 25).
  [ "$(screen | sed -n 14,24p)" = "$(tail -n 11 "$dir/lines" | sed 's/ *$//')" ] ||
    { echo "tmux listing: cat did not end with the list"; screen; exit 1; }
  t send-keys -t main Enter
  wait_for "CAT READY"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
lm=$(median "${list_ms[@]}") cm=$(median "${cat_ms[@]}")
printf 'tmux listing of 9998 records, %d runs: F1 to "Press Any Key" %s ms (median; runs: %s), %s bytes to the pane\n' \
  "$runs" "$lm" "${list_ms[*]}" "$(median "${list_bytes[@]}")"
printf 'tmux floor, cat of the same 9998 lines in the same pane: %s ms (median; runs: %s), %s bytes to the pane\n' \
  "$cm" "${cat_ms[*]}" "$(median "${cat_bytes[@]}")"
awk -v l="$lm" -v c="$cm" 'BEGIN { if (c > 0) printf "tmux listing: %.1f times the cat floor\n", l / c }'
