#!/usr/bin/env bash
# The built programs' command line as a shell user meets it: --version and
# --help on standard output without a terminal, the version CMake gives the
# project, and a wrong argument refused with status 2.
set -uo pipefail
version=${1:?usage: program_cli_test.sh VERSION NVADPD1 NVCDPD1 NVDB}
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in "$@"; do
  name=$(basename "$program")
  # No terminal at all: standard input from /dev/null, no TERM.
  env -u TERM "$program" --version </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 0 ] || fail "$name --version: exit status $status"
  [ "$(cat "$work/out")" = "$name (NV-KIT) $version" ] || fail "$name --version printed: $(cat "$work/out")"
  [ ! -s "$work/err" ] || fail "$name --version wrote to standard error: $(cat "$work/err")"

  env -u TERM "$program" --help </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 0 ] || fail "$name --help: exit status $status"
  grep -q "^usage: $name " "$work/out" || fail "$name --help has no usage line: $(head -3 "$work/out")"
  ! grep -q $'\e' "$work/out" || fail "$name --help wrote escape codes"
  [ ! -s "$work/err" ] || fail "$name --help wrote to standard error"
  long=$(awk 'length($0) > 79' "$work/out")
  [ -z "$long" ] || fail "$name --help has lines wider than 79 columns: $long"

  "$program" --no-such-option </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 2 ] || fail "$name --no-such-option: exit status $status"
  [ ! -s "$work/out" ] || fail "$name --no-such-option wrote to standard output"
  [ "$(sed -n 1p "$work/err")" = "$name: unknown option \"--no-such-option\"" ] ||
    fail "$name --no-such-option, first line: $(sed -n 1p "$work/err")"
  grep -q "^usage: $name " "$work/err" || fail "$name --no-such-option gives no usage: $(cat "$work/err")"
done

# The programs take no other arguments; nvdb's are its commands.
for program in "$1" "$2"; do
  name=$(basename "$program")
  "$program" PARM.OVL </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 2 ] || fail "$name PARM.OVL: exit status $status"
  [ "$(wc -l <"$work/err")" = 2 ] || fail "$name PARM.OVL: standard error is not one line and the usage: $(cat "$work/err")"
done

[ "$failures" = 0 ] && echo "program command lines: all passed"
exit $((failures > 0))
