#!/usr/bin/env bash
# The Debian package `make deb` builds (CPack's DEB generator), made into a
# scratch directory: its run-time dependencies (the libraries, nothing of the
# build), its files, and the programs unpacked from it (dpkg -x) and run.
set -uo pipefail
build_dir=${1:?usage: deb_test.sh BUILD_DIR VERSION}
version=${2:?usage: deb_test.sh BUILD_DIR VERSION}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian's dpkg-dev), so no package can be built"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/nvk-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$work" && cpack -G DEB -B "$work/out" --config "$build_dir/CPackConfig.cmake") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; exit 1; }
deb=$(ls "$work"/out/nvkit_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || { cat "$work/cpack.log"; fail "no nvkit_${version}_ARCH.deb"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = nvkit ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
packages=" $(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | tr '\n' ' ')"
for library in libncursesw6 libtinfo6 libc6 libstdc++6; do
  [[ $packages == *" $library "* ]] || fail "Depends lacks $library: $depends"
done
for package in $packages; do
  case "$package" in
    *-dev | cmake | g++* | gcc | gcc-[0-9]* | clang* | ninja-build | make | pkg-config | tmux | libgtest* | libbenchmark*)
      fail "Depends names $package, which only the build or the tests need: $depends" ;;
  esac
done

dpkg-deb -c "$deb" >"$work/contents"
for file in usr/bin/nvadpd1 usr/bin/nvcdpd1 usr/bin/nvdb usr/share/man/man1/nvdb.1 usr/share/man/man5/PARM.OVL.5 \
  usr/share/bash-completion/completions/nvdb usr/share/doc/nvkit/README.md usr/share/nvkit/airports.csv; do
  grep -q " \./$file\$" "$work/contents" || fail "the package lacks /$file"
done
! grep -qE 'tests|nvbench|make_sample_airports|\.a$' "$work/contents" || fail "the package holds build or test files"

dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"
for program in nvadpd1 nvcdpd1 nvdb; do
  got=$(cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin "$work/root/usr/bin/$program" --version 2>&1)
  [ "$got" = "$program (NV-KIT) $version" ] || fail "$program --version from the package: $got"
done

# apt can install it here: every dependency is known (a dry run, nothing installed).
if command -v apt-get >/dev/null 2>&1; then
  apt-get install -s -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install -s of the package"; }
fi

[ "$failures" = 0 ] && echo "deb package: all passed"
exit $((failures > 0))
