#!/usr/bin/env bash
# The manual pages: each renders without a warning (groff -ww, mandoc's lint,
# man -l), carries the project's version, and names what the programs have:
# the environment variables their code reads, their menu entries and
# commands, and every option of nvdb's usage lines.
set -uo pipefail
source_dir=${1:?usage: man_pages_test.sh SOURCE_DIR VERSION NVDB}
version=${2:?usage: man_pages_test.sh SOURCE_DIR VERSION NVDB}
nvdb=${3:?usage: man_pages_test.sh SOURCE_DIR VERSION NVDB}
man_dir=$source_dir/man
pages=("$man_dir/nvadpd1.1" "$man_dir/nvcdpd1.1" "$man_dir/nvdb.1" "$man_dir/PARM.OVL.5")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80

checkers=0
for page in "${pages[@]}"; do
  name=$(basename "$page")
  [ -f "$page" ] || { fail "$name is missing"; continue; }
  if command -v groff >/dev/null 2>&1; then
    groff -man -ww -z -Tutf8 "$page" 2>"$work/err" || fail "groff failed on $name"
    [ ! -s "$work/err" ] || fail "groff -ww on $name: $(cat "$work/err")"
  fi
  if command -v mandoc >/dev/null 2>&1; then
    mandoc -T lint -W warning "$page" >"$work/out" 2>&1 || fail "mandoc -T lint on $name: $(cat "$work/out")"
    [ ! -s "$work/out" ] || fail "mandoc -T lint on $name: $(cat "$work/out")"
  fi
  if command -v man >/dev/null 2>&1; then
    man --warnings -l "$page" >"$work/out" 2>"$work/err" || fail "man -l failed on $name"
    [ ! -s "$work/err" ] || fail "man -l on $name: $(cat "$work/err")"
    grep -q '^NAME' "$work/out" || fail "man -l $name shows no NAME section"
  fi
  grep -q "^\.TH .* \"NV-KIT $version\"" "$page" || fail "$name does not name NV-KIT $version: $(grep '^\.TH' "$page")"
done
for tool in groff mandoc man; do command -v "$tool" >/dev/null 2>&1 && checkers=$((checkers + 1)); done
if [ "$checkers" = 0 ]; then
  echo "SKIPPED: none of groff, mandoc and man is installed, so the pages cannot be checked"
  exit 77
fi

# has PAGE TEXT WHAT: the page's source names the text.
has() { grep -qF -- "$2" "$1" || fail "$(basename "$1") does not name $3 \"$2\""; }

# Each environment variable the programs' code reads (a name, or the start of
# one such as NVKIT_DRIVE_ for NVKIT_DRIVE_C), in both programs' pages.
program_sources=("$source_dir"/screen "$source_dir"/shell "$source_dir"/store "$source_dir"/editor \
  "$source_dir"/reports "$source_dir"/airport "$source_dir"/aircraft)
variables=$(grep -rhoE '"(NVKIT_[A-Z0-9_]*|ESCDELAY)"?' "${program_sources[@]}" --include='*.cpp' --include='*.h' |
  tr -d '"' | sort -u)
[ -n "$variables" ] || fail "no environment variable found in the programs' code"
for variable in $variables TERM; do
  has "$man_dir/nvadpd1.1" "$variable" "the environment variable"
  has "$man_dir/nvcdpd1.1" "$variable" "the environment variable"
done

# Main menu entries, work-screen commands and save choices of each program.
for program in airport aircraft; do
  page=$man_dir/nvadpd1.1
  [ "$program" = aircraft ] && page=$man_dir/nvcdpd1.1
  texts=$(cat "$source_dir/$program"/*.cpp |
    grep -oE '\{"[^"]+", (MenuAction|WorkCommand|SaveChoice)::' | sed -E 's/^\{"//; s/", .*//; s/^ +//; s/ +$//')
  [ -n "$texts" ] || fail "no menu entries found in $program/"
  while IFS= read -r text; do
    [ -n "$text" ] && has "$page" "$text" "the $program program's"
  done <<<"$texts"
done

# nvdb's commands and the options its usage lines and option lists name.
for command in init import export check reindex delete; do
  has "$man_dir/nvdb.1" ".B nvdb $command" "the command"
  help=$("$nvdb" "$command" --help)
  for option in $( { sed -n 1p <<<"$help"; grep -E '^  --' <<<"$help"; } | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    has "$man_dir/nvdb.1" "${option//-/\\-}" "nvdb $command's option"
  done
done
has "$man_dir/nvdb.1" '\-\-version' "the option"

[ "$failures" = 0 ] && echo "manual pages: all passed"
exit $((failures > 0))
