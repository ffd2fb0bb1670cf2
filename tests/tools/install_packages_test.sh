#!/usr/bin/env bash
# tools/install_packages.sh against a fake package system: what it finds
# missing and what it runs (apt-get, through sudo or not), or what it names on
# a system without apt.
set -euo pipefail
script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/nvk-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
log=$work/log

# The fake system: installed packages in FAKE_INSTALLED, pkg-config modules in
# FAKE_MODULES, the user id in FAKE_UID; every apt-get and sudo call is logged.
cat >"$work/dpkg-query" <<'FAKE'
#!/bin/sh
for package; do :; done  # the last argument
for p in $FAKE_INSTALLED; do [ "$p" = "$package" ] && { printf 'install ok installed'; exit 0; }; done
echo "dpkg-query: no packages found matching $package" >&2; exit 1
FAKE
cat >"$work/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get DEBIAN_FRONTEND=$DEBIAN_FRONTEND $*" >>"$FAKE_LOG"
exit "${FAKE_APT_STATUS:-0}"
FAKE
cat >"$work/pkg-config" <<'FAKE'
#!/bin/sh
for m in $FAKE_MODULES; do [ "$m" = "$2" ] && exit 0; done
exit 1
FAKE
cat >"$work/bin/sudo" <<'FAKE'
#!/bin/sh
echo "sudo" >>"$FAKE_LOG"
exec "$@"
FAKE
cat >"$work/bin/id" <<'FAKE'
#!/bin/sh
echo "$FAKE_UID"
FAKE
chmod +x "$work"/dpkg-query "$work"/apt-get "$work"/pkg-config "$work"/bin/*

all_run="cmake g++ make ninja-build pkg-config libncurses-dev"
all_test="$all_run libgtest-dev libbenchmark-dev tmux dpkg-dev groff-base man-db mandoc"
install="install -y -q --no-install-recommends"
failures=0

# check WHAT SET UID INSTALLED DEBIAN(yes|no) MODULES APT_STATUS EXPECTED_STATUS EXPECTED_LOG [EXPECTED_STDERR]
check() {
  local what=$1 set=$2 uid=$3 installed=$4 debian=$5 modules=$6 apt_status=$7 want_status=$8 want_log=$9
  local want_err=${10:-} status=0 dpkg=$work/dpkg-query
  [ "$debian" = yes ] || dpkg=$work/no-such-dpkg-query
  : >"$log"
  FAKE_LOG=$log FAKE_INSTALLED=$installed FAKE_MODULES=$modules FAKE_UID=$uid FAKE_APT_STATUS=$apt_status \
    NVK_DPKG_QUERY=$dpkg NVK_APT_GET=$work/apt-get PKG_CONFIG=$work/pkg-config PATH="$work/bin:$PATH" \
    bash "$script" "$set" >"$work/out" 2>"$work/err" || status=$?
  local got_log
  got_log=$(sed "s|$work/||" "$log")
  if [ "$status" != "$want_status" ] || [ "$got_log" != "$want_log" ] ||
    { [ -n "$want_err" ] && [ "$(cat "$work/err")" != "$want_err" ]; }; then
    echo "FAIL: $what"
    echo "  status $status (expected $want_status)"
    echo "  ran:"; sed 's/^/    /' <<<"$got_log"
    echo "  expected:"; sed 's/^/    /' <<<"$want_log"
    echo "  stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  else
    echo "PASS: $what"
  fi
}

nl=$'\n'
check "everything there: nothing is run" test 1000 "$all_test" yes "" 0 0 ""
check "make run does not need the test packages" run 1000 "$all_run" yes "" 0 0 ""
check "missing test packages, as a user: through sudo" test 1000 "$all_run libbenchmark-dev groff-base" yes "" 0 0 \
  "sudo${nl}apt-get DEBIAN_FRONTEND=noninteractive update -q${nl}sudo${nl}apt-get DEBIAN_FRONTEND=noninteractive $install libgtest-dev tmux dpkg-dev man-db mandoc"
check "make deb adds only dpkg-dev to what make needs" deb 0 "$all_run" yes "" 0 0 \
  "apt-get DEBIAN_FRONTEND=noninteractive update -q${nl}apt-get DEBIAN_FRONTEND=noninteractive $install dpkg-dev"
check "make run does not need dpkg-dev" run 0 "$all_run" yes "" 0 0 ""
check "a fresh machine, as root: no sudo" run 0 "" yes "" 0 0 \
  "apt-get DEBIAN_FRONTEND=noninteractive update -q${nl}apt-get DEBIAN_FRONTEND=noninteractive $install $all_run"
check "CI adds the print spooler and clang, which make test does not install" ci 0 "$all_test" yes "" 0 0 \
  "apt-get DEBIAN_FRONTEND=noninteractive update -q${nl}apt-get DEBIAN_FRONTEND=noninteractive $install cups cups-bsd printer-driver-cups-pdf clang"
check "an unknown set is a usage error" bogus 1000 "$all_test" yes "" 0 2 ""
check "apt-get fails: so does the script" run 0 "make" yes "" 100 100 \
  "apt-get DEBIAN_FRONTEND=noninteractive update -q"
check "another system, all found" test 1000 "" no "ncursesw gtest benchmark" 0 0 ""
check "another system, libraries missing: one line names them" test 1000 "" no "gtest" 0 1 "" \
  "please install (with the development files of libraries): ncursesw, benchmark"
check "another system, make run asks only for its own" run 1000 "" no "" 0 1 "" \
  "please install (with the development files of libraries): ncursesw"

[ "$failures" -eq 0 ] || exit 1
