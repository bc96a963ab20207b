# The two entry points of the README. Each installs what it needs first:
# `make run` what running the app needs, `make test` that and what the tests need.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_SETTINGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps deps-run configure configure-run build build-run run test clean

deps:
	bash scripts/install-deps.sh test

deps-run:
	bash scripts/install-deps.sh run

# A build folder that `make run` makes leaves the tests and benchmarks out;
# `make test` turns them on, and a later `make run` keeps what is there.
configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_SETTINGS) -DPELMORA_BUILD_TESTS=ON -DPELMORA_BUILD_BENCH=ON

configure-run: deps-run
	cmake -S . -B $(BUILD_DIR) $(CMAKE_SETTINGS) \
	  $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DPELMORA_BUILD_TESTS=OFF -DPELMORA_BUILD_BENCH=OFF)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The app alone (with the interface it embeds); the stand-ins are scripts.
build-run: configure-run
	cmake --build $(BUILD_DIR) -j $(JOBS) --target pelmora

run: build-run
	bash scripts/run-app.sh $(BUILD_DIR)

test: build
	bash scripts/run-tests.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
