#!/usr/bin/env bash
# FORMAT NEW DATA BASE in the aircraft program in a real terminal, then the
# bytes of every file it wrote; a second run asks before it overwrites.
source "$(dirname "$0")/lib.sh"
aircraft=$2

# The files of a fresh aircraft data base, written by the shell.
expected=$E2E_DIR/expected
mkdir -p "$expected"
{ printf '\002\000\002\000'; head -c 19994 /dev/zero; } >"$expected/RECORD.IDX"
for letter in {A..Z}; do printf '\001\000' >"$expected/$letter.IDX"; done
printf '\002\000\002\000' >"$expected/S.IDX"
{
  printf '%236s' ''
  printf '%-20s%-2s%-5s%-15s%-5s%-5s%-15s%-4s%-25s%-5s%-6s%-6s%-3s%-4s%-5s%-10s%-3s%-6s%-50s%-42s' \
    'SKYHAWK N1190F' 1 172N LYCOMBING '' '' CESSNA '' '' 42 '' '' 37 532 12000 '' '' 4500 '' 'DUMMY RECORD FOR INSTALL'
} >"$expected/AIRCRAFT.DAT"

expect_fresh_data_base() {
  local dir=$1 name
  [ "$(ls "$dir" | wc -l)" = 28 ] || e2e_fail "$dir holds $(ls "$dir" | tr '\n' ' ')"
  for name in RECORD.IDX AIRCRAFT.DAT {A..Z}.IDX; do
    cmp -s "$expected/$name" "$dir/$name" || e2e_fail "$name differs: $(od -An -tx1 "$dir/$name" | head -3)"
  done
}

e2e_parm
mkdir -p "$E2E_DIR/fleet"
e2e_start "$aircraft"
e2e_wait_for " 7  EXIT TO DOS"
e2e_send 6
e2e_wait_for "Please input complete path"
e2e_expect_text 4 12 "This feature will prepare a NEW AIRCRAFT data base"
e2e_expect_text 9 30 '  C:\NVK\AIRCRAFT\  '
e2e_send fleet Enter
e2e_wait_for 'Ready to install FLEET\'
e2e_expect_text 17 26 "Do you wish to continue Y-N"
e2e_send y
e2e_wait_gone "Ready to install"
e2e_wait_for " 7  EXIT TO DOS"
expect_fresh_data_base "$E2E_DIR/fleet"
e2e_pass "new data base"

# Again on the same directory: N at the overwrite notice leaves the files.
printf 'stale' >"$E2E_DIR/fleet/OLD.DAT"
e2e_send 6
e2e_wait_for "Please input complete path"
e2e_send fleet Enter
e2e_wait_for 'Ready to install FLEET\'
e2e_send y
e2e_wait_for "You already have some aircraft files."
e2e_expect_text 10 17 "Do you wish to OVERWRITE and DESTROY them? Y-N"
e2e_send n
e2e_wait_for " 7  EXIT TO DOS"
[ -f "$E2E_DIR/fleet/OLD.DAT" ] || e2e_fail "N at the overwrite notice deleted a file"
e2e_pass "overwrite refused"

# Y overwrites: the stale file goes, the data base is fresh again.
e2e_send 6
e2e_wait_for "Please input complete path"
e2e_send fleet Enter
e2e_wait_for 'Ready to install FLEET\'
e2e_send Y
e2e_wait_for "You already have some aircraft files."
e2e_send Y
e2e_wait_gone "You already have some aircraft files."
e2e_wait_for " 7  EXIT TO DOS"
expect_fresh_data_base "$E2E_DIR/fleet"
e2e_pass "overwrite"

# A directory that does not exist: the disk error and the floppy notice.
e2e_send 6
e2e_wait_for "Please input complete path"
e2e_send 'no\such' Enter
e2e_wait_for 'Ready to install NO\SUCH\'
e2e_send y
e2e_wait_for "Please check your floppy disk for open door or bad floppy."
e2e_send n
e2e_wait_for " 7  EXIT TO DOS"
[ ! -e "$E2E_DIR/no" ] && [ ! -e "$E2E_DIR/NO" ] || e2e_fail "a directory was created"
e2e_pass "bad path"

e2e_send 7
[ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
e2e_pass "exit"
