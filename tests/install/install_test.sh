#!/usr/bin/env bash
# `make install` into a scratch root (DESTDIR), the installed programs run
# from there with the source and build trees hidden (an empty file system
# mounted over them in a mount namespace of their own), then `make uninstall`.
set -uo pipefail
source_dir=${1:?usage: install_test.sh SOURCE_DIR BUILD_DIR VERSION}
build_dir=${2:?usage: install_test.sh SOURCE_DIR BUILD_DIR VERSION}
version=${3:?usage: install_test.sh SOURCE_DIR BUILD_DIR VERSION}
work=$(mktemp -d "${TMPDIR:-/tmp}/nvk-install-XXXXXX")
socket="nvk-install-$$"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

stage=$work/stage
list=$work/installed_files.txt
make -s -C "$source_dir" install BUILD_DIR="$build_dir" PREFIX=/usr DESTDIR="$stage" INSTALLED_FILES="$list" \
  >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "make install"; exit 1; }

for file in bin/nvadpd1 bin/nvcdpd1 bin/nvdb share/man/man1/nvadpd1.1 share/man/man1/nvcdpd1.1 \
  share/man/man1/nvdb.1 share/man/man5/PARM.OVL.5 share/bash-completion/completions/nvdb \
  share/doc/nvkit/README.md share/nvkit/airports.csv share/nvkit/aircraft.csv share/nvkit/make_demo.sh; do
  [ -f "$stage/usr/$file" ] || fail "make install did not put $file under PREFIX"
  grep -qxF "$stage/usr/$file" "$list" || fail "the list of installed files lacks $stage/usr/$file"
done
[ "$(wc -l <"$list")" = "$(find "$stage" -type f | wc -l)" ] || fail "the list does not hold every installed file"

# What runs with the trees hidden; copied out of the source tree first.
cat >"$work/installed_run.sh" <<'RUN'
set -uo pipefail
stage=$1 work=$2 version=$3 socket=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export PATH=$stage/usr/bin:/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 LC_ALL=C.UTF-8
cd "$work" || exit 1

for program in nvadpd1 nvcdpd1 nvdb; do
  got=$("$program" --version </dev/null 2>&1)
  [ "$got" = "$program (NV-KIT) $version" ] || fail "installed $program --version: $got"
done

# A demo directory from the installed demo data, made by the installed tools.
bash "$stage/usr/share/nvkit/make_demo.sh" "$work/demo" nvdb >"$work/demo.log" 2>&1 ||
  { cat "$work/demo.log"; fail "the installed make_demo.sh"; }
nvdb check airport "$work/demo/AIRPORT" >/dev/null || fail "nvdb check of the installed demo's airports"
rows=$(nvdb export airport "$work/demo/AIRPORT" | wc -l)
[ "$rows" = 336 ] || fail "the installed demo holds $((rows - 1)) airports, not 335"

# man finds the installed pages by name.
if command -v man >/dev/null 2>&1; then
  MANWIDTH=80 man -M "$stage/usr/share/man" nvdb 2>&1 | grep -q '^NVDB(1)' || fail "man nvdb from the install"
  MANWIDTH=80 man -M "$stage/usr/share/man" 5 PARM.OVL 2>&1 | grep -q '^PARM.OVL(5)' || fail "man 5 PARM.OVL from the install"
fi
# The installed completion registers itself.
registered=$(bash --norc -c "source '$stage/usr/share/bash-completion/completions/nvdb' && complete -p nvdb")
[ "$registered" = "complete -F _nvdb nvdb" ] || fail "installed completion: $registered"

# The airport program in a terminal, started in the demo directory: its main
# menu, then the whole listing of the demo data base.
if command -v tmux >/dev/null 2>&1; then
  screen() { tmux -L "$socket" capture-pane -p -t main; }
  wait_for() {
    local tries=0
    until screen | grep -qF -- "$1"; do
      tries=$((tries + 1))
      [ $tries -lt 200 ] || { fail "the installed nvadpd1 never showed: $1"; screen; return 1; }
      sleep 0.05
    done
  }
  printf 'set -g status off\nset -g default-terminal "tmux-256color"\n' >"$work/tmux.conf"
  tmux -u -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s main -c "$work/demo" \
    env TERM=tmux-256color sh -c 'nvadpd1; echo $? >"$0/status"' "$work"
  # A menu drops the keys typed before its entries show: wait for the last one.
  if wait_for '"Demo Pilot"' && wait_for " 6  EXIT TO DOS"; then
    tmux -L "$socket" send-keys -t main 2
    wait_for " 3  MAIN MENU" && tmux -L "$socket" send-keys -t main 1
    wait_for "F1 = LIST ALPHABETICALLY" && tmux -L "$socket" send-keys -t main F1
    wait_for "Press Any Key" && screen | grep -q 'YUMA INTL' || fail "the installed nvadpd1 listed no YUMA INTL"
    tmux -L "$socket" send-keys -t main x
    wait_for "Any Key to Continue" && tmux -L "$socket" send-keys -t main x
    wait_for "F1 = LIST ALPHABETICALLY" && tmux -L "$socket" send-keys -t main Escape
    wait_for " 6  EXIT TO DOS" && tmux -L "$socket" send-keys -t main 6
    tries=0
    until [ -f "$work/status" ] || [ $tries -ge 200 ]; do sleep 0.05; tries=$((tries + 1)); done
    [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "the installed nvadpd1 ended with status $(cat "$work/status" 2>/dev/null)"
  fi
  tmux -L "$socket" kill-server >/dev/null 2>&1
else
  echo "note: tmux is not installed; the installed programs were not started in a terminal"
fi
exit $((failures > 0))
RUN

# An empty file system over each tree: nothing of them can be read from inside.
# The build tree first: it may lie inside the source tree.
hide='for dir in "$@"; do [ ! -d "$dir" ] || mount -t tmpfs nvk-hidden "$dir" || exit 97; done'
hide+='; [ -z "$(ls -A "$SOURCE")" ] || exit 98; exec bash "$0" "$STAGE" "$WORK" "$VERSION" "$SOCKET"'
export STAGE=$stage WORK=$work VERSION=$version SOCKET=$socket SOURCE=$source_dir
hidden=()
for namespace in "unshare -m" "unshare -r -m"; do
  if $namespace true >/dev/null 2>&1; then
    hidden=($namespace)
    break
  fi
done
if [ ${#hidden[@]} -gt 0 ]; then
  "${hidden[@]}" bash -c "$hide" "$work/installed_run.sh" "$build_dir" "$source_dir"
  status=$?
  [ "$status" = 0 ] || fail "the installed programs, with the source and build trees hidden (status $status)"
else
  echo "note: no mount namespace can be made here; the installed programs run with the trees in view"
  bash "$work/installed_run.sh" "$stage" "$work" "$version" "$socket" || fail "the installed programs"
fi

make -s -C "$source_dir" uninstall BUILD_DIR="$build_dir" INSTALLED_FILES="$list" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log"; fail "make uninstall"; }
left=$(find "$stage" -type f)
[ -z "$left" ] || fail "make uninstall left: $left"
[ ! -e "$stage/usr/share/nvkit" ] && [ ! -e "$stage/usr/share/doc/nvkit" ] ||
  fail "make uninstall left the project's own directories"

[ "$failures" = 0 ] && echo "install: all passed"
exit $((failures > 0))
