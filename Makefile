# Top-level entry points. Each installs missing system packages first, then builds with CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: deps configure build game run test bench gallery listen install package clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what the game needs: the executable, its assets and its manual page (no tests, no benchmarks).
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target game

run: game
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

install: game
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, written to $(BUILD)/podem_<version>-1_<arch>.deb.
package: game
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
