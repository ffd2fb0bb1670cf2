#!/usr/bin/env bash
# Removes what `make install` installed: every file of the list it wrote (one
# path a line, the staging root included when DESTDIR was set), then the
# project's own directories (share/doc/nvkit, share/nvkit) where they are left
# empty. Directories others share (bin, share/man/man1, ...) stay.
set -euo pipefail
list=${1:?usage: uninstall.sh INSTALLED_FILES}
if [ ! -f "$list" ]; then
  echo "nothing to uninstall: $list is missing (make install writes it)" >&2
  exit 1
fi
removed=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
    echo "removed $file"
    removed=$((removed + 1))
  fi
  parent=$(dirname -- "$file")
  if [ "$(basename -- "$parent")" = nvkit ] && [ -d "$parent" ]; then
    rmdir --ignore-fail-on-non-empty -- "$parent"
  fi
done <"$list"
rm -f -- "$list"
echo "$removed files removed"
