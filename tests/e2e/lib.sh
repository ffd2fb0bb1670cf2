# Harness for end-to-end tests: a built program in a detached 80x25 tmux
# session in a scratch directory; keys go in with send-keys, the screen comes
# back with capture-pane. Source it, then call e2e_start.
set -euo pipefail

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: tmux is not installed, so the end-to-end tests cannot run"
  exit 77
fi

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nvk-e2e-XXXXXX")
E2E_SOCKET="nvk-e2e-$$-$RANDOM"
E2E_TERM=${E2E_TERM:-tmux-256color}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
printf 'set -g remain-on-exit on\nset -g status off\nset -g default-terminal "%s"\n' "$E2E_TERM" >"$E2E_DIR/tmux.conf"

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  e2e_screen || true
  echo "----------------"
  exit 1
}

# Writes a PARM.OVL of twelve lines into the scratch directory.
e2e_parm() {
  local programDir=${1:-}
  printf '%s\r\n' "\"$programDir\"" '"NVK"' '"FS"' '"AIRPORT\"' '"AIRCRAFT\"' '"Jo Pilot"' 15 1 '"C"' '"1"' '"0"' '"LPT1:"' \
    >"$E2E_DIR/PARM.OVL"
  mkdir -p "$E2E_DIR/AIRPORT" "$E2E_DIR/AIRCRAFT"
}

# A stand-in for a sibling program: prints a line and waits.
e2e_stand_in() {
  local name=$1 text=$2
  printf '#!/bin/sh\necho "%s"\nsleep 30\n' "$text" >"$E2E_DIR/$name"
  chmod +x "$E2E_DIR/$name"
}

# Starts the program in a new 80x25 session (any further arguments: VAR=value);
# E2E_COLS and E2E_ROWS give another size.
# A small shell around it writes the program's exit status to a file: tmux
# itself is slow at times to collect the status of a pane's process.
e2e_start() {
  local program=$1
  shift
  e2e_tmux kill-session -t main >/dev/null 2>&1 || true
  rm -f "$E2E_DIR/exit-status"
  e2e_tmux new-session -d -x "${E2E_COLS:-80}" -y "${E2E_ROWS:-25}" -s main -c "$E2E_DIR" \
    env TERM="$E2E_TERM" "$@" sh -c '"$0"; echo $? >exit-status.new; mv exit-status.new exit-status' "$program"
}

e2e_screen() { e2e_tmux capture-pane -p -t main; }

# Makes the window this size, as a user dragging its corner.
e2e_resize() { e2e_tmux resize-window -t main -x "$1" -y "$2"; }

e2e_send() { e2e_tmux send-keys -t main "$@"; }

# Waits until the screen shows the text (fixed string), up to 10 seconds.
e2e_wait_for() {
  local text=$1 tries=0
  until e2e_screen | grep -qF -- "$text"; do
    tries=$((tries + 1))
    [ $tries -lt 200 ] || e2e_fail "the screen never showed: $text"
    sleep 0.05
  done
}

# Waits until the text is gone from the screen.
e2e_wait_gone() {
  local text=$1 tries=0
  while e2e_screen | grep -qF -- "$text"; do
    tries=$((tries + 1))
    [ $tries -lt 200 ] || e2e_fail "the screen still shows: $text"
    sleep 0.05
  done
}

# The row (1-based) of the screen as text.
e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_expect_row() {
  local row=$1 expected=$2 actual
  actual=$(e2e_row "$row")
  [ "$actual" = "$expected" ] || e2e_fail "row $row is '$actual', expected '$expected'"
}

# The text at (row, col), 1-based, compared character by character.
e2e_expect_text() {
  local row=$1 col=$2 expected=$3 line actual
  line=$(e2e_row "$row")
  actual=${line:$((col - 1)):${#expected}}
  [ "$actual" = "$expected" ] || e2e_fail "row $row column $col reads '$actual', expected '$expected'"
}

# Waits for the program to end and prints its exit status.
e2e_exit_status() {
  local tries=0
  until [ -f "$E2E_DIR/exit-status" ]; do
    tries=$((tries + 1))
    [ $tries -lt 200 ] || e2e_fail "the program did not end"
    sleep 0.05
  done
  cat "$E2E_DIR/exit-status"
}

# The screen after the program has ended, without tmux's own "Pane is dead"
# line; that line scrolls the screen up one, so the row above it is read too.
e2e_screen_after_exit() { e2e_tmux capture-pane -p -S -1 -t main | grep -v '^Pane is dead' | sed -e 's/[[:space:]]*$//'; }

e2e_pass() { echo "PASS: $*"; }
