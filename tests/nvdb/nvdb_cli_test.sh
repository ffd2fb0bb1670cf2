#!/usr/bin/env bash
# The built nvdb as a shell user meets it: exit statuses, standard input and
# output, messages on standard error, and no terminal library linked.
set -uo pipefail
nvdb=${1:?usage: nvdb_cli_test.sh NVDB}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS DESCRIPTION -- COMMAND...: runs it, compares the exit status.
expect() {
  local want=$1 what=$2
  shift 3
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit status $got, expected $want"; sed 's/^/  stderr: /' "$work/err"
    failures=$((failures + 1))
  fi
}
# has STREAM TEXT DESCRIPTION: the last command's stream holds the text.
has() {
  if ! grep -qF -- "$2" "$work/$1"; then
    echo "FAIL: $3: $1 lacks \"$2\""; sed "s/^/  $1: /" "$work/$1"
    failures=$((failures + 1))
  fi
}
empty() {
  if [ -s "$work/$1" ]; then echo "FAIL: $2: $1 is not empty"; sed "s/^/  $1: /" "$work/$1"; failures=$((failures + 1)); fi
}

expect 0 "tool help" -- "$nvdb" --help
has out "usage: nvdb COMMAND airport|aircraft DIR" "tool help"
empty err "tool help"
for command in init import export check reindex; do
  expect 0 "$command help" -- "$nvdb" "$command" --help
  has out "usage: nvdb $command airport|aircraft DIR" "$command help"
done

expect 0 "version" -- "$nvdb" --version
has out "nvdb (NV-KIT) " "version"
empty err "version"

expect 2 "no arguments" -- "$nvdb"
has err "nvdb: no command given" "no arguments"
empty out "no arguments"
expect 2 "unknown command" -- "$nvdb" frobnicate
has err "unknown command \"frobnicate\"" "unknown command"
expect 2 "unknown option before the command" -- "$nvdb" --frobnicate
has err "nvdb: unknown option \"--frobnicate\"" "unknown option before the command"
has err "usage: nvdb COMMAND" "unknown option before the command"
empty out "unknown option before the command"
expect 2 "unknown kind" -- "$nvdb" check boats "$work"
expect 2 "missing directory" -- "$nvdb" check airport
has err "usage: nvdb check airport|aircraft DIR" "missing directory"
expect 2 "unknown option" -- "$nvdb" export airport "$work" --force
expect 2 "no data base" -- "$nvdb" check airport "$work/none"
has err "RECORD.IDX: no data base there" "no data base"

db=$work/ap
expect 0 "init" -- "$nvdb" init airport "$db"
printf 'AirportName,State\nDenver,CO\n,XX\nBoise,ID\n' >"$work/rows.csv"
# Standard input, with one bad row: the good ones go in, status 1.
"$nvdb" import airport "$db" - <"$work/rows.csv" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || { echo "FAIL: import with a bad row: exit status $status"; failures=$((failures + 1)); }
has err "nvdb: line 3: empty AirportName; row not imported" "import from standard input"
has out "nvdb: 2 records imported, 1 bad row skipped" "import from standard input"
expect 0 "export" -- "$nvdb" export airport "$db"
has out "3,BOISE,ID," "export"
empty err "export"
expect 0 "check clean" -- "$nvdb" check airport "$db"
has out "2 records, 0 damages, 0 notes" "check clean"

# Damage: D.IDX's end position far beyond the file.
printf '\xff\x7f' | dd of="$db/D.IDX" bs=1 seek=0 conv=notrunc status=none
expect 1 "check damaged" -- "$nvdb" check airport "$db"
has out "damage: $db/D.IDX: end position 32767 is beyond the file's 2 positions" "check damaged"
expect 0 "reindex" -- "$nvdb" reindex airport "$db"
expect 0 "check mended" -- "$nvdb" check airport "$db"

# A data base that cannot be written: status 2 and a message, not a crash.
if [ "$(id -u)" != 0 ]; then
  chmod a-w "$db/D.IDX" "$db"
  expect 2 "read-only data base" -- "$nvdb" import airport "$db" "$work/rows.csv"
  has err "nvdb: " "read-only data base"
  chmod u+w "$db/D.IDX" "$db"
fi

# Output that cannot be written is an error too.
if [ -w /dev/full ]; then
  "$nvdb" export airport "$db" >/dev/full 2>"$work/err"
  status=$?
  [ "$status" = 2 ] || { echo "FAIL: export to a full disk: exit status $status"; failures=$((failures + 1)); }
  has err "nvdb: standard output cannot be written" "export to a full disk"
fi

# DOS paths as PARM.OVL holds them, through a drive mapping.
mkdir -p "$work/c"
NVKIT_DRIVE_C=$work/c "$nvdb" init aircraft 'C:\NVK\AIRCRAFT\' >"$work/out" 2>"$work/err" ||
  { echo "FAIL: init on a DOS path"; cat "$work/err"; failures=$((failures + 1)); }
[ -f "$work/c/NVK/AIRCRAFT/RECORD.IDX" ] && [ -f "$work/c/NVK/AIRCRAFT/S.IDX" ] ||
  { echo "FAIL: init on a DOS path made no data base under the drive's directory"; failures=$((failures + 1)); }
expect 2 "unmapped drive" -- env -u NVKIT_DRIVE_D "$nvdb" check aircraft 'D:\NVK\'

if command -v ldd >/dev/null && ldd "$nvdb" | grep -qi curses; then
  echo "FAIL: nvdb links a terminal library"; ldd "$nvdb"; failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "nvdb command line: all passed"
exit $((failures > 0))
