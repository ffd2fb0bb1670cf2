# Thin wrapper around CMake: `make`, `make run`, `make run-aircraft`, `make test`,
# `make install`, `make uninstall`, `make deb`, `make clang`, `make layers`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# Where `make install` puts the programs; DESTDIR, when set, goes in front of
# it (a staging root, as for a package). INSTALLED_FILES lists what the last
# `make install` put where, for `make uninstall`.
PREFIX ?= /usr/local
DESTDIR ?=
INSTALLED_FILES ?= $(BUILD_DIR)/installed_files.txt
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
DEMO_DIR := $(BUILD_DIR)/demo

.PHONY: all setup build programs clang run run-aircraft test bench layers demo install uninstall deb clean distclean

all: build

# First what the build needs: installed where missing (Debian, Ubuntu) or
# named (elsewhere) by tools/install_packages.sh; the tests' packages and the
# tests themselves only for `make test` and `make bench`.
FOR_TESTS := $(filter test bench,$(MAKECMDGOALS))

setup:
	@bash tools/install_packages.sh $(if $(FOR_TESTS),test,run)

$(BUILD_DIR)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD_DIR) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: $(BUILD_DIR)/CMakeCache.txt
	@if [ -n "$(FOR_TESTS)" ] && ! grep -q '^NVK_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD_DIR) -DNVK_TESTS=ON; fi
	cmake --build $(BUILD_DIR) --parallel

# Only the two programs and nvdb, so that `make run` does not wait for the tests.
programs: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --parallel --target nvadpd1 nvcdpd1 nvdb

# The programs and nvdb built once more with clang, in build-clang/: the code
# builds warning-free with GCC and clang alike (CI runs it).
CLANG_BUILD_DIR ?= build-clang
clang:
	@command -v clang++ >/dev/null || { echo "make clang needs clang++ (Debian's clang)" >&2; exit 1; }
	cmake -S . -B $(CLANG_BUILD_DIR) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(CLANG_BUILD_DIR) --parallel --target nvadpd1 nvcdpd1 nvdb

# A demo working directory: PARM.OVL pointing at data directories beside it.
demo: programs
	@bash tools/make_demo.sh $(DEMO_DIR) $(BUILD_DIR)/bin/nvdb

run: demo
	cd $(DEMO_DIR) && ../bin/nvadpd1

run-aircraft: demo
	cd $(DEMO_DIR) && ../bin/nvcdpd1

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --parallel $$(nproc 2>/dev/null || echo 2)

bench: build
	@if [ -x $(BUILD_DIR)/bin/nvbench ]; then $(BUILD_DIR)/bin/nvbench; else echo "Google Benchmark not found: no benchmarks built"; fi
	@bash bench/tmux_listing.sh $(BUILD_DIR)/bin

# The include graph of the code's folders, and any include that runs against
# the layers (the build runs the same check before it compiles).
layers:
	@bash tools/check_layers.sh --graph

# The programs, manual pages, bash completion, README and demo data under
# PREFIX. CMake's install manifest names the files without DESTDIR (and
# `make deb` writes its own over it), so the files as installed, DESTDIR
# included, go into INSTALLED_FILES, which `make uninstall` removes again.
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
	@DESTDIR="$(DESTDIR)" awk '{ print ENVIRON["DESTDIR"] $$0 }' $(BUILD_DIR)/install_manifest.txt >"$(INSTALLED_FILES)"

uninstall:
	@bash tools/uninstall.sh "$(INSTALLED_FILES)"

# A Debian package of the same files under /usr, in $(BUILD_DIR)/:
# `apt install ./$(BUILD_DIR)/nvkit_VERSION_ARCH.deb` installs it.
# dpkg-shlibdeps (dpkg-dev) works out its run-time dependencies.
deb: programs
	@bash tools/install_packages.sh deb
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	@if [ -d $(BUILD_DIR) ]; then cmake --build $(BUILD_DIR) --target clean; fi

distclean:
	rm -rf $(BUILD_DIR) $(CLANG_BUILD_DIR)
