#!/usr/bin/env bash
# Makes sure what the build needs is installed, before `make` builds.
#
#   tools/install_packages.sh run    what `make`, `make run` and `make run-aircraft` need
#   tools/install_packages.sh deb    that and what `make deb` needs
#   tools/install_packages.sh test   run, deb and what the tests and benchmarks need
#   tools/install_packages.sh ci     test, the print spooler CI prints a PDF through and clang
#
# On Debian and Ubuntu the missing packages are installed with apt-get,
# non-interactively, through sudo when not root; nothing is run when nothing is
# missing. Elsewhere nothing is installed: when something is missing, one line
# names it and the script fails, so the build stops at once.
set -euo pipefail

# One line per package: the Debian package, which set needs it (run, deb, test or ci),
# and how it is found on other systems (cmd:NAME a command on the PATH,
# pkg:MODULE a pkg-config module, - not looked for).
PACKAGES='
cmake             run   cmd:cmake
g++               run   cmd:g++
make              run   cmd:make
ninja-build       run   -
pkg-config        run   cmd:pkg-config
libncurses-dev    run   pkg:ncursesw
libgtest-dev      test  pkg:gtest
libbenchmark-dev  test  pkg:benchmark
tmux              test  cmd:tmux
dpkg-dev          deb   cmd:dpkg-shlibdeps
groff-base        test  cmd:groff
man-db            test  cmd:man
mandoc            test  cmd:mandoc
cups                     ci  cmd:cupsd
cups-bsd                 ci  cmd:lp
printer-driver-cups-pdf  ci  -
clang                    ci  cmd:clang++
'

# The system's package tools (other commands can stand in for them).
dpkg_query=${NVK_DPKG_QUERY:-dpkg-query}
apt_get=${NVK_APT_GET:-apt-get}
pkg_config=${PKG_CONFIG:-pkg-config}

set_wanted=${1:-run}
# The sets nest: deb holds run, test holds deb (for the package's test), ci
# holds test.
set_level() {
  case "$1" in
    run) echo 1 ;;
    deb) echo 2 ;;
    test) echo 3 ;;
    ci) echo 4 ;;
    *) echo 0 ;;
  esac
}
wanted_level=$(set_level "$set_wanted")
if [ "$wanted_level" -eq 0 ]; then
  echo "usage: $0 run|deb|test|ci" >&2
  exit 2
fi

# The lines of the packages the wanted set needs.
wanted_lines() {
  local name set probe
  while read -r name set probe; do
    [ -n "$name" ] || continue
    if [ "$(set_level "$set")" -le "$wanted_level" ]; then echo "$name $probe"; fi
  done <<<"$PACKAGES"
}

installed_on_debian() {
  "$dpkg_query" -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

found_elsewhere() {
  case "$1" in
    cmd:*) command -v "${1#cmd:}" >/dev/null 2>&1 ;;
    pkg:*) "$pkg_config" --exists "${1#pkg:}" >/dev/null 2>&1 ;;
    *) return 0 ;;
  esac
}

if command -v "$dpkg_query" >/dev/null 2>&1 && command -v "$apt_get" >/dev/null 2>&1; then
  missing=()
  while read -r name _; do
    installed_on_debian "$name" || missing+=("$name")
  done < <(wanted_lines)
  [ ${#missing[@]} -gt 0 ] || exit 0
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "missing packages: ${missing[*]}; install them as root (sudo is not installed)" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$apt_get" update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$apt_get" install -y -q --no-install-recommends "${missing[@]}"
  exit 0
fi

# Not Debian or Ubuntu: name what is missing by what to look for.
missing=()
while read -r name probe; do
  found_elsewhere "$probe" || missing+=("${probe#*:}")
done < <(wanted_lines)
[ ${#missing[@]} -eq 0 ] && exit 0
list=$(printf '%s, ' "${missing[@]}")
echo "please install (with the development files of libraries): ${list%, }" >&2
exit 1
