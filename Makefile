# Top-level entry points. Each installs missing system packages first, then builds with CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench gallery clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/podem $(ARGS)

test: build
	@scripts/run-tests $(BUILD)

bench: build
	@scripts/run-benchmarks $(BUILD)

gallery: configure
	@cmake --build $(BUILD) -j $(JOBS) --target podem-render
	@tools/podem-render/gallery $(BUILD)

clean:
	rm -rf $(BUILD)
