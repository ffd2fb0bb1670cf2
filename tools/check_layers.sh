#!/usr/bin/env bash
# The layers of the code, as folders, and the #include lines between them.
#
#   check_layers.sh [--graph] [SOURCE_DIR]
#
# Checks every #include "folder/file.h" of the code's folders against the
# table below and prints each include that the including folder may not make,
# then exits 1. With --graph it also prints the include graph of the folders:
# each edge with the number of #include lines that make it. The build runs the
# check before it compiles (CMake target nvlayers); `make layers` prints the
# graph; tests/ and bench/ may include any layer and are not checked.
set -euo pipefail

graph=false
if [ "${1:-}" = "--graph" ]; then
  graph=true
  shift
fi
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"

# The layers bottom up: a folder, then the folders it may include (besides
# itself). A file belongs to the longest folder of the table its path begins
# with: screen/bwindow/bwindow.h is in screen.
table='
screen/platform
screen/platform/terminal  screen/platform
screen                    screen/platform
store                     screen screen/platform
run                       store screen screen/platform
printer                   run store screen screen/platform
editor                    printer run store screen screen/platform
reports                   printer run store screen screen/platform
shell                     editor reports printer run store screen screen/platform
airport                   shell run store screen screen/platform screen/platform/terminal
aircraft                  shell run store screen screen/platform screen/platform/terminal
nvdb                      store screen screen/platform
'
# Headers the build generates (in build/generated/), outside every layer: any folder may include them.
generated='nvkit_version.h'

folders=$(awk 'NF { print $1 }' <<<"$table")
# A folder inside another is searched twice: sort -u keeps each line once.
# shellcheck disable=SC2086
includes=$(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' \
  --include='*.h.in' $folders 2>/dev/null | sort -u || true)

awk -v table="$table" -v generated="$generated" -v graph="$graph" '
  function layer(path,   f, best) {
    best = ""
    for (f in may) if ((path == f || index(path, f "/") == 1) && length(f) > length(best)) best = f
    return best
  }
  BEGIN {
    n = split(table, rows, "\n")
    for (i = 1; i <= n; ++i) {
      k = split(rows[i], cols, " ")
      if (k == 0) continue
      may[cols[1]] = " "
      order[++count] = cols[1]
      for (j = 2; j <= k; ++j) may[cols[1]] = may[cols[1]] cols[j] " "
    }
    split(generated, g, " ")
    for (i in g) isGenerated[g[i]] = 1
    bad = 0
  }
  {
    file = $0; sub(/:.*/, "", file)
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    from = layer(file)
    if (target in isGenerated) next
    to = index(target, "/") ? layer(target) : from
    if (to == "") {
      printf "%s includes \"%s\", which is in no layer\n", file, target
      bad = 1
      next
    }
    if (to == from) next
    edges[from " -> " to]++
    if (index(may[from], " " to " ") == 0) {
      printf "%s includes \"%s\": %s may not include %s\n", file, target, from, to
      broken[from " -> " to] = 1
      bad = 1
    }
  }
  END {
    if (graph == "true") {
      print "The include graph of the folders (#include lines per edge):"
      for (i = 1; i <= count; ++i) {
        f = order[i]
        line = ""
        for (j = count; j >= 1; --j) {
          e = f " -> " order[j]
          if (e in edges) line = line sprintf("  %s %d%s", order[j], edges[e], (e in broken) ? " (not allowed)" : "")
        }
        printf "  %-26s%s\n", f, line == "" ? "  -" : line
      }
    }
    exit bad
  }
' <<<"$includes"
