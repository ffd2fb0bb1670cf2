#!/usr/bin/env bash
# The F1 listing of a full airport data base (record numbers 2 to 9999) in a
# real 80x25 tmux pane: wall time from F1 to the end of the list ("Press Any
# Key"), and the bytes the program wrote to the terminal meanwhile.
# usage: tmux_listing.sh BUILD_BIN_DIR
set -euo pipefail
bin=$(cd "${1:?usage: tmux_listing.sh BUILD_BIN_DIR}" && pwd)
command -v tmux >/dev/null || { echo "tmux listing: skipped, tmux is not installed"; exit 0; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/nvk-tmux-bench-XXXXXX")
socket="nvk-bench-$$"
t() { tmux -u -L "$socket" -f /dev/null "$@"; }
trap 't kill-server >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8

printf '%s\r\n' '""' '"NVK"' '"FS"' '"AIRPORT\"' '"AIRCRAFT\"' '"Bench Pilot"' 15 1 '"C"' '"1"' '"0"' '"LPT1:"' >"$dir/PARM.OVL"
"$bin/make_sample_airports" "$dir/AIRPORT" 9998
t new-session -d -x 80 -y 25 -s main -c "$dir" env TERM=tmux-256color "$bin/nvadpd1"
t set -g status off
wait_for() {
  local tries=0
  until t capture-pane -p -t main 2>/dev/null | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ $tries -lt 3000 ] || { echo "tmux listing: the screen never showed '$1'"; exit 1; }
    sleep 0.01
  done
}
wait_for " 6  EXIT TO DOS"
t send-keys -t main 2
wait_for "SCREEN ONLY"
t send-keys -t main 1
wait_for " CHOOSE KEY BELOW "
sleep 0.3
t pipe-pane -o -t main "cat >'$dir/output'"
sleep 0.1
start=$(date +%s%N)
t send-keys -t main F1
wait_for "Press Any Key"
end=$(date +%s%N)
sleep 0.2
t pipe-pane -t main
bytes=$(wc -c <"$dir/output")
printf 'tmux listing of 9998 records: %d ms from F1 to "Press Any Key", %d bytes written to the terminal\n' \
  $(((end - start) / 1000000)) "$bytes"
