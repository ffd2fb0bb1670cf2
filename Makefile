# Thin wrapper around CMake: `make`, `make run`, `make run-aircraft`, `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
DEMO_DIR := $(BUILD_DIR)/demo

.PHONY: all setup build run run-aircraft test bench demo clean distclean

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

# A demo working directory: PARM.OVL pointing at data directories beside it.
demo: build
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

clean:
	@if [ -d $(BUILD_DIR) ]; then cmake --build $(BUILD_DIR) --target clean; fi

distclean:
	rm -rf $(BUILD_DIR)
