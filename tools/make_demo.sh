#!/usr/bin/env bash
# Lays out a demo working directory for the two programs: PARM.OVL (twelve
# items, one a line, as the suite's installer writes it) and the data
# directories it names. Existing data is kept, so edits survive a rebuild.
set -euo pipefail
demo=${1:?usage: make_demo.sh DIR [NVDB]}
nvdb=${2:-}
# The demo data: demo/ of the source tree, or beside this script where it is
# installed (share/nvkit/).
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../demo
[ -f "$here/airports.csv" ] && data=$here
mkdir -p "$demo/AIRPORT" "$demo/AIRCRAFT"
if [ ! -f "$demo/PARM.OVL" ]; then
  printf '%s\r\n' \
    '""' \
    '"NVK"' \
    '"FS"' \
    '"AIRPORT\"' \
    '"AIRCRAFT\"' \
    '"Demo Pilot"' \
    '15' \
    '1' \
    '"COLOR"' \
    '"1"' \
    '"0"' \
    '"LPT1:"' >"$demo/PARM.OVL"
fi
# Demo data bases, built with nvdb (a path, or the name of the installed one)
# from the demo CSV files when a directory holds no data base yet.
if [ -n "$nvdb" ]; then
  if [ ! -e "$demo/AIRPORT/RECORD.IDX" ] && [ ! -e "$demo/AIRPORT/AIRPORT.DAT" ]; then
    "$nvdb" init airport "$demo/AIRPORT"
    "$nvdb" import airport "$demo/AIRPORT" "$data/airports.csv"
  fi
  if [ ! -e "$demo/AIRCRAFT/RECORD.IDX" ] && [ ! -e "$demo/AIRCRAFT/AIRCRAFT.DAT" ]; then
    "$nvdb" init aircraft "$demo/AIRCRAFT"
    "$nvdb" import aircraft "$demo/AIRCRAFT" "$data/aircraft.csv"
  fi
fi
echo "demo directory: $demo"
