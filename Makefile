# Top-level entry points. Each installs missing system packages first, then builds with CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench gallery listen clean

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

# A waveform and spectrogram picture of every generated sound and track, in $(BUILD)/listen.
listen: configure
	@cmake --build $(BUILD) -j $(JOBS) --target podem_generated_assets
	@$(BUILD)/tools/assetgen/assetgen --listen $(BUILD)/assets $(BUILD)/listen

clean:
	rm -rf $(BUILD)
