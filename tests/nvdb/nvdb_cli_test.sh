#!/usr/bin/env bash
# The built nvdb as a shell user meets it: exit statuses, standard input and
# output, messages on standard error, and no terminal library linked.
set -uo pipefail
nvdb=${1:?usage: nvdb_cli_test.sh NVDB [MAKE_SAMPLE_AIRPORTS]}
make_sample=${2:-}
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
for command in init import export check reindex delete; do
  expect 0 "$command help" -- "$nvdb" "$command" --help
  has out "usage: nvdb $command airport|aircraft DIR" "$command help"
done
for command in export check reindex delete; do
  expect 0 "$command help" -- "$nvdb" "$command" --help
  has out "Exit status: 0 " "$command help"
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

# init never deletes or overwrites what is not its own, and says what it made.
own=$work/own
mkdir -p "$own"
printf 'my thesis' >"$own/thesis.dat"
printf 'my photos' >"$own/photos.idx"
expect 0 "init beside the user's files" -- "$nvdb" init aircraft "$own"
has out "nvdb: aircraft data base made in $own, holding the install record \"SKYHAWK N1190F\" as number 2" "init aircraft"
empty err "init beside the user's files"
[ "$(cat "$own/thesis.dat")$(cat "$own/photos.idx")" = "my thesismy photos" ] ||
  { echo "FAIL: init deleted or changed the user's files"; failures=$((failures + 1)); }
sums=$(cd "$own" && md5sum -- * | sort)
expect 2 "init over a data base" -- "$nvdb" init aircraft "$own"
has err "nvdb: $own/RECORD.IDX: a data base file is already there (28 in all); nothing written" "init over a data base"
empty out "init over a data base"
[ "$(cd "$own" && md5sum -- * | sort)" = "$sums" ] || { echo "FAIL: a refused init changed files"; failures=$((failures + 1)); }
expect 0 "init --force" -- "$nvdb" init airport "$own" --force
[ -f "$own/thesis.dat" ] && [ -f "$own/photos.idx" ] && [ ! -e "$own/AIRCRAFT.DAT" ] ||
  { echo "FAIL: init --force replaced the wrong files"; ls "$own"; failures=$((failures + 1)); }
expect 2 "init on a file" -- "$nvdb" init airport "$own/thesis.dat"
has err "nvdb: $own/thesis.dat: not a directory" "init on a file"

# import: what each exit status means, and messages that say why.
imp=$work/imp
"$nvdb" init airport "$imp" >/dev/null
printf 'AirportName,State\nDenver,Colorado\n' >"$work/cut.csv"
expect 0 "import with a cut value" -- "$nvdb" import airport "$imp" "$work/cut.csv"
has out "nvdb: 1 record imported, 1 value cut" "import with a cut value"
has err "nvdb: line 2, column 2 (State): note: \"Colorado\" is cut to the field's 2 characters; stored as \"CO\"" \
  "import with a cut value"
printf 'AirportName,Runway\nAspen,33\n' >"$work/unknown.csv"
expect 2 "import with an unknown column" -- "$nvdb" import airport "$imp" "$work/unknown.csv"
has err 'nvdb: line 1: unknown column "Runway"' "import with an unknown column"
expect 2 "import of a missing file" -- "$nvdb" import airport "$imp" "$work/missing.csv"
has err "nvdb: $work/missing.csv: no such file" "import of a missing file"
expect 2 "import of a directory" -- "$nvdb" import airport "$imp" "$work"
has err "nvdb: $work: is a directory" "import of a directory"
expect 2 "a file as the data base's directory" -- "$nvdb" import airport "$work/cut.csv" "$work/cut.csv"
has err "nvdb: $work/cut.csv: not a directory" "a file as the data base's directory"
if [ "$(id -u)" != 0 ]; then
  cp "$work/cut.csv" "$work/secret.csv" && chmod a-r "$work/secret.csv"
  expect 2 "import of an unreadable file" -- "$nvdb" import airport "$imp" "$work/secret.csv"
  has err "nvdb: $work/secret.csv: permission denied" "import of an unreadable file"
fi

# Latin-1 through a pipe (read twice through a temporary file): refused before
# anything is written, then decoded with --encoding; from a FIFO as well.
sums=$(cd "$imp" && md5sum -- * | sort)
printf 'AirportName\nAspen\nM\xfcnchen\n' | "$nvdb" import airport "$imp" - >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 2 ] || { echo "FAIL: Latin-1 without --encoding: exit status $status"; failures=$((failures + 1)); }
has err "nvdb: standard input: line 3, column 2: byte FC is not valid UTF-8; nothing imported" "Latin-1 without --encoding"
[ "$(cd "$imp" && md5sum -- * | sort)" = "$sums" ] || { echo "FAIL: a refused import wrote"; failures=$((failures + 1)); }
printf 'AirportName\nM\xfcnchen\n' | "$nvdb" import airport "$imp" - --encoding latin1 >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 0 ] || { echo "FAIL: Latin-1 from a pipe: exit status $status"; cat "$work/err"; failures=$((failures + 1)); }
expect 0 "Latin-1 from a FIFO" -- "$nvdb" import airport "$imp" <(printf 'AirportName\n\xc9cija\n') --encoding=cp1252
expect 0 "export of decoded names" -- "$nvdb" export airport "$imp"
has out "3,MüNCHEN," "export of decoded names"
has out "4,ÉCIJA," "export of decoded names"

# Input never reaches the terminal raw: neither a header that sets the title nor random bytes.
printf 'AirportName,\033]2;PWNED\007\033[31m\nx,y\n' | "$nvdb" import airport "$imp" - >"$work/out" 2>"$work/err"
has err 'unknown column "\x1b]2;PWNED\x07\x1b[31m"' "a header cell with escape sequences"
head -c 3000 /dev/urandom >"$work/random.csv"
for encoding in utf-8 latin1; do
  "$nvdb" import airport "$imp" "$work/random.csv" --encoding $encoding >"$work/out" 2>"$work/err"
  # No control byte but the line feed, no C1 control, nothing that is not UTF-8.
  if LC_ALL=C grep -qP '[\x00-\x09\x0b-\x1f\x7f]|\xc2[\x80-\x9f]' "$work/err" ||
    ! iconv -f UTF-8 -t UTF-8 "$work/err" >/dev/null 2>&1; then
    echo "FAIL: random bytes ($encoding) reached standard error raw"; failures=$((failures + 1))
  fi
done

# OurAirports' airports.csv on standard input: the companion files come from the current directory.
fixture=$(cd "$(dirname "$0")/ourairports_colorado" && pwd)
oa=$work/oa
expect 0 "init for OurAirports" -- "$nvdb" init airport "$oa"
(cd "$fixture" && "$nvdb" import airport "$oa" - --from ourairports --region US-WY <airports.csv) >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 0 ] || { echo "FAIL: OurAirports from standard input: exit status $status"; cat "$work/err"; failures=$((failures + 1)); }
has out "nvdb: 1 airport added, 1 value cut; from standard input with airport-frequencies.csv, navaids.csv and runways.csv" \
  "OurAirports from standard input"
expect 0 "export of the OurAirports import" -- "$nvdb" export airport "$oa"
has out "2,CHEYENNE RGNL JERRY,WY,6159,09/27,,,,,,,134.42,118.70,CYS CHEYENNE,113.10,,,,,KCYS CYS CHEYENNE N41 09.3 W104 48.7,KFNL KBJC KDEN" \
  "export of the OurAirports import"
expect 2 "an unknown OurAirports type" -- "$nvdb" import airport "$oa" "$fixture/airports.csv" --from ourairports --type jetport
has err 'nvdb: unknown airport type "jetport"' "an unknown OurAirports type"

# DOS paths as PARM.OVL holds them, through a drive mapping.
mkdir -p "$work/c"
NVKIT_DRIVE_C=$work/c "$nvdb" init aircraft 'C:\NVK\AIRCRAFT\' >"$work/out" 2>"$work/err" ||
  { echo "FAIL: init on a DOS path"; cat "$work/err"; failures=$((failures + 1)); }
[ -f "$work/c/NVK/AIRCRAFT/RECORD.IDX" ] && [ -f "$work/c/NVK/AIRCRAFT/S.IDX" ] ||
  { echo "FAIL: init on a DOS path made no data base under the drive's directory"; failures=$((failures + 1)); }
expect 2 "unmapped drive" -- env -u NVKIT_DRIVE_D "$nvdb" check aircraft 'D:\NVK\'

# A small airport data base written byte for byte: records 2 DENVER, 3 DALLAS,
# 4 KENNEDY in slots 2 to 4; D.IDX lists 2 and 3, K.IDX lists 4.
word() {  # word FILE POSITION VALUE: a 16-bit value, low byte first, at a position from 1
  printf "$(printf '\\%03o\\%03o' $(($3 & 255)) $((($3 >> 8) & 255)))" |
    dd of="$1" bs=1 seek=$((($2 - 1) * 2)) conv=notrunc status=none
}
small_db() {
  rm -rf "$1" && mkdir -p "$1"
  head -c 19998 /dev/zero >"$1/RECORD.IDX"
  word "$1/RECORD.IDX" 1 4; word "$1/RECORD.IDX" 2 2; word "$1/RECORD.IDX" 3 3; word "$1/RECORD.IDX" 4 4
  for name in "" DENVER DALLAS KENNEDY; do printf '%-267s' "$name"; done >"$1/AIRPORT.DAT"
  for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do word "$1/$letter.IDX" 1 1; done
  word "$1/D.IDX" 1 3; word "$1/D.IDX" 2 2; word "$1/D.IDX" 3 3
  word "$1/K.IDX" 1 2; word "$1/K.IDX" 2 4
}
listing() { (cd "$1" && find . -printf '%p %y\n' -type f -exec md5sum {} + | sort); }

small=$work/small
small_db "$small"
expect 0 "check a clean data base" -- "$nvdb" check airport "$small"
has out "3 records, 0 damages, 0 notes" "check a clean data base"
empty err "check a clean data base"
expect 0 "export a clean data base" -- "$nvdb" export airport "$small"
has out "4,KENNEDY," "export a clean data base"

# A FIFO where K.IDX should be: damage for check, a refusal elsewhere, never a wait.
rm "$small/K.IDX" && mkfifo "$small/K.IDX"
before=$(listing "$small")
expect 1 "check with a FIFO as K.IDX" -- timeout 10 "$nvdb" check airport "$small"
has out "damage: $small/K.IDX is a FIFO, not a file" "check with a FIFO as K.IDX"
for command in reindex "import -" "delete 4"; do
  set -- $command
  expect 2 "$1 with a FIFO as K.IDX" -- timeout 10 "$nvdb" "$1" airport "$small" ${2:-} </dev/null
  has err "nvdb: $small/K.IDX is a FIFO, not a file: nothing done" "$1 with a FIFO as K.IDX"
  empty out "$1 with a FIFO as K.IDX"
done
[ "$(listing "$small")" = "$before" ] || { echo "FAIL: a refused command changed the files"; failures=$((failures + 1)); }

# A lost record map: damage naming both sides; reindex writes nothing.
small_db "$small"
: >"$small/RECORD.IDX"
before=$(listing "$small")
expect 1 "check a lost map" -- "$nvdb" check airport "$small"
has out "damage: $small/AIRPORT.DAT slots 2 \"DENVER\", 3 \"DALLAS\", 4 \"KENNEDY\" hold records no map entry reaches" "check a lost map"
has out "4 ($small/K.IDX position 2)" "check a lost map"
expect 2 "reindex a lost map" -- "$nvdb" reindex airport "$small"
has err "the record map has lost records that the letter indexes still list; nothing written" "reindex a lost map"
[ "$(listing "$small")" = "$before" ] || { echo "FAIL: reindex of a lost map changed the files"; failures=$((failures + 1)); }

# An add cut short, then an add after it: a slot of zeros, which export leaves
# out and delete mends.
small_db "$small"
word "$small/RECORD.IDX" 1 6; word "$small/RECORD.IDX" 9 5; word "$small/RECORD.IDX" 6 6
{ head -c 267 /dev/zero; printf '%-267s' ASPEN; } >>"$small/AIRPORT.DAT"
word "$small/A.IDX" 1 2; word "$small/A.IDX" 2 6
expect 1 "check a slot of zeros" -- "$nvdb" check airport "$small"
has out "damage: record 9: map entry 5 reaches a slot of zeros in $small/AIRPORT.DAT, no record: nvdb delete airport $small/ 9 takes the number out" "check a slot of zeros"
expect 1 "export over a slot of zeros" -- "$nvdb" export airport "$small"
has err "nvdb: record 9: its slot 5 holds zeros only in $small/AIRPORT.DAT; not exported" "export over a slot of zeros"
has out "6,ASPEN," "export over a slot of zeros"
expect 0 "delete the number" -- "$nvdb" delete airport "$small" 9
has out "nvdb: record 9 deleted: map entry 5 set to 0; in no letter index" "delete the number"
expect 0 "check after the delete" -- "$nvdb" check airport "$small"
has out "4 records, 0 damages, 0 notes" "check after the delete"
expect 1 "delete it again" -- "$nvdb" delete airport "$small" 9
has err "nvdb: record 9: no such record" "delete it again"
expect 2 "delete no number" -- "$nvdb" delete airport "$small" 12a
has err "usage: nvdb delete airport|aircraft DIR NUMBER" "delete no number"

# Killed at random moments while it rewrites all 26 indexes, reindex leaves
# every index whole: what a kill leaves (K.IDX.NEW) check notes and the next
# reindex removes, and the data base is then clean.
if [ -n "$make_sample" ]; then
  big=$work/big
  "$make_sample" "$big" 9998 >/dev/null
  left=0
  for trial in $(seq 1 20); do
    for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do word "$big/$letter.IDX" 1 1; done
    "$nvdb" reindex airport "$big" >/dev/null 2>&1 &
    pid=$!
    sleep "0.00$((RANDOM % 10))$((RANDOM % 10))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    "$nvdb" check airport "$big" >"$work/out" 2>"$work/err"
    for stray in "$big"/*.NEW; do
      [ -e "$stray" ] || continue
      left=$((left + 1))
      has out "note: $stray is left from a reindex that did not finish: nvdb reindex removes it" "kill trial $trial"
    done
    expect 0 "reindex after kill trial $trial" -- "$nvdb" reindex airport "$big"
    expect 0 "check after kill trial $trial" -- "$nvdb" check airport "$big"
    has out "9998 records, 0 damages, 0 notes" "check after kill trial $trial"
    if ls "$big" | grep -q NEW; then echo "FAIL: kill trial $trial: a .NEW file stayed"; failures=$((failures + 1)); fi
  done
  echo "reindex kill trials: 20, files a kill left behind: $left"
fi

if command -v ldd >/dev/null && ldd "$nvdb" | grep -qi curses; then
  echo "FAIL: nvdb links a terminal library"; ldd "$nvdb"; failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "nvdb command line: all passed"
exit $((failures > 0))
