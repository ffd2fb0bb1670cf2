#!/usr/bin/env bash
# nvdb's bash completion driven as readline drives it: COMP_WORDS and
# COMP_CWORD set for a typed line, the completion function called, COMPREPLY
# read. Also: every option the built nvdb's usage lines name is offered.
set -uo pipefail
completion=${1:?usage: nvdb_completion_test.sh COMPLETION NVDB}
nvdb=${2:?usage: nvdb_completion_test.sh COMPLETION NVDB}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# shellcheck source=/dev/null
source "$completion"
registered=$(complete -p nvdb 2>&1)
[ "$registered" = "complete -F _nvdb nvdb" ] || { echo "FAIL: complete -p nvdb: $registered"; failures=$((failures + 1)); }

# The words of a typed line as readline splits them: at blanks, except one
# after a backslash or inside quotes, which stays in the word as typed; a
# trailing blank starts an empty word. Prints the offers sorted, joined by "|".
offers() {
  local line=$1 word= quote= i c
  COMP_WORDS=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [ -n "$quote" ]; then
      word+=$c
      [ "$c" = "$quote" ] && quote=
    elif [ "$c" = ' ' ]; then
      COMP_WORDS+=("$word") && word=
    elif [ "$c" = '\' ]; then
      word+=${line:i:2} && ((i++))
    else
      word+=$c
      [[ $c == [\"\'] ]] && quote=$c
    fi
  done
  COMP_WORDS+=("$word")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _nvdb nvdb "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|'
}

# A directory to complete in: two directories (one with a blank in its
# name), CSV files in either case of the extension, and a file that is none.
mkdir -p "$work/here/AIRPORT" "$work/here/My Data"
touch "$work/here/rows.csv" "$work/here/ROWS2.CSV" "$work/here/notes.txt" "$work/here/My Data/inner.csv"
cd "$work/here" || exit 1

# The typed line (the cursor at its end) | what is offered.
while IFS='|' read -r line want; do
  [ -n "$line" ] || continue
  line=${line%"<"}  # a "<" marks where a line ends in blanks
  got=$(offers "$line")
  want=${want//,/|}
  if [ "$got" != "$want" ]; then
    echo "FAIL: \"$line\": offered \"$got\", expected \"$want\""
    failures=$((failures + 1))
  fi
done <<'CASES'
nvdb <|check,delete,export,help,import,init,reindex
nvdb ex|export
nvdb re|reindex
nvdb -|--help,--version
nvdb help <|check,delete,export,import,init,reindex
nvdb help check <|
nvdb check <|aircraft,airport
nvdb check air|aircraft,airport
nvdb check airp|airport
nvdb check airport <|AIRPORT,My Data
nvdb check airport M|My Data
nvdb check airport AIRPORT <|--help
nvdb init airport AIRPORT -|--empty,--force,--help
nvdb init --force airport <|AIRPORT,My Data
nvdb init --empty -|--empty,--force,--help
nvdb import airport AIRPORT <|-,AIRPORT,My Data,ROWS2.CSV,rows.csv
nvdb import airport AIRPORT r|rows.csv
nvdb import airport AIRPORT My\ Data/|My Data/inner.csv
nvdb import airport AIRPORT "My Data/i|My Data/inner.csv
nvdb check airport 'My|My Data
nvdb import airport AIRPORT rows.csv -|--country,--encoding,--from,--help,--limit,--region,--type
nvdb import airport AIRPORT rows.csv --encoding <|cp1252,cp437,latin1,utf-8
nvdb import airport AIRPORT rows.csv --encoding cp|cp1252,cp437
nvdb import --encoding cp1252 airport <|AIRPORT,My Data
nvdb import airport AIRPORT - <|--country,--encoding,--from,--help,--limit,--region,--type
nvdb import airport AIRPORT -|-,--country,--encoding,--from,--help,--limit,--region,--type
nvdb import airport AIRPORT airports.csv --from <|ourairports
nvdb import airport AIRPORT airports.csv --from our|ourairports
nvdb import airport AIRPORT airports.csv --from ourairports --type <|balloonport,closed,heliport,large_airport,medium_airport,seaplane_base,small_airport
nvdb import airport AIRPORT airports.csv --region <|
nvdb import airport AIRPORT airports.csv --limit <|
nvdb import --from ourairports --region US-CO --limit 50 airport <|AIRPORT,My Data
nvdb import --country US airport AIRPORT r|rows.csv
nvdb export airport AIRPORT <|--help,--json
nvdb export airport AIRPORT --|--help,--json
nvdb export -- airport <|AIRPORT,My Data
nvdb de|delete
nvdb delete airport AIRPORT <|--help
nvdb frobnicate <|
CASES

# --type takes a list: after a comma, the types to go on with (the table's commas separate offers).
got=$(offers "nvdb import airport AIRPORT airports.csv --type large_airport,s")
if [ "$got" != "large_airport,seaplane_base|large_airport,small_airport" ]; then
  echo "FAIL: --type after a comma offered \"$got\""
  failures=$((failures + 1))
fi

# Every option in a command's usage line or option list is offered after "-".
for command in init import export check reindex delete; do
  help=$("$nvdb" "$command" --help)
  named=$( { sed -n 1p <<<"$help"; grep -E '^  --' <<<"$help"; } | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  offered=$(offers "nvdb $command airport AIRPORT -")
  for option in $named; do
    if [[ "|$offered|" != *"|$option|"* ]]; then
      echo "FAIL: nvdb $command names $option, which the completion does not offer ($offered)"
      failures=$((failures + 1))
    fi
  done
done

[ "$failures" = 0 ] && echo "nvdb completion: all passed"
exit $((failures > 0))
