# Top-level entry points. Each installs missing system packages first, then builds with CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
SANITIZE_FLAGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPODEM_SANITIZE=ON
# The sanitized share of `make test`: the simulation, store, telemetry and parser tests (by label).
SANITIZE_CI_TARGETS = podem_core_tests podem_patterns_tests podem_sky_tests podem_sim_tests podem_store_tests \
                      podem_telemetry_tests podem_telemetry_http_tests podem_fuzz_targets
SANITIZE_CI_LABELS = ^(podem_(core|patterns|sky|sim|store|telemetry|telemetry_http)_tests|fuzz)$$

.PHONY: deps configure build game run test test-sanitize sanitize-configure fuzz bench gallery listen install package clean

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

test: build sanitize-configure
	@scripts/run-tests $(BUILD)
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(SANITIZE_CI_TARGETS)
	@scripts/run-tests $(SANITIZE_BUILD) -L '$(SANITIZE_CI_LABELS)'

sanitize-configure: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(SANITIZE_FLAGS) $(CMAKE_FLAGS) >/dev/null

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: sanitize-configure
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@scripts/run-tests $(SANITIZE_BUILD)

# Each libFuzzer target for FUZZ_SECONDS over its seed corpus.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja $(SANITIZE_FLAGS) -DPODEM_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target podem_fuzz_targets
	@fuzz/run-fuzzers $(FUZZ_BUILD) -max_total_time=$(FUZZ_SECONDS)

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
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
