#!/usr/bin/env bash
# Lays out a demo working directory for the two programs: PARM.OVL (twelve
# items, one a line, as the suite's installer writes it) and the data
# directories it names. Existing data is kept, so edits survive a rebuild.
set -euo pipefail
demo=${1:?usage: make_demo.sh DIR}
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
echo "demo directory: $demo"
