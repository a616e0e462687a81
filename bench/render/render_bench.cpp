// Arena frame rendering on the cairo backend: real frames of a played run (playing, dying, game
// over and restarts), drawn at the default window size and at a wide 1458 × 1080 surface. Reports
// the median and 95th-percentile frame time as counters; the baseline for the GPU backend.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/key_value_store.h"
#include "engine/cairo/bundled_fonts.h"
#include "engine/cairo/cairo_surface.h"
#include "render/renderer.h"
#include "sim/run_session.h"

namespace {

using namespace podem;

// Snapshots of a run played with a fixed tap rhythm, restarting after each game over.
std::vector<RunSnapshot> recordRun() {
  MemoryKeyValueStore store;
  SilentAudioFacade audio;
  ManualClock clock;
  RunSessionOptions options;
  options.config = baseConfig();
  options.storage = &store;
  options.audio = &audio;
  options.clock = &clock;
  RunSession session(options);
  session.handlePrimaryInput(0);
  std::vector<RunSnapshot> snapshots;
  for (int step = 1; step <= 2400; ++step) {
    bool restart = session.state() == RunState::GameOver && session.snapshot().gameOverAge > 0.8;
    if (restart || (session.isPlaying() && step % 47 == 0)) session.handlePrimaryInput(step * 1000.0 / 60);
    session.update(1.0 / 60);
    if (step % 8 == 0) snapshots.push_back(session.snapshot());
  }
  return snapshots;
}

double quantile(std::vector<double> samples, double q) {
  std::sort(samples.begin(), samples.end());
  std::size_t index = std::min(samples.size() - 1, static_cast<std::size_t>(samples.size() * q));
  return samples[index];
}

void BM_ArenaFrame(benchmark::State& state) {
  static const std::vector<RunSnapshot> snapshots = recordRun();
  BundledFonts::ensureRegistered();
  int width = static_cast<int>(state.range(0));
  int height = static_cast<int>(state.range(1));
  CairoSurface surface(width, height);
  Renderer renderer{LaunchSettings{}};
  std::vector<double> frameMs;
  std::size_t next = 0;
  for (auto _ : state) {
    const RunSnapshot& snapshot = snapshots[next++ % snapshots.size()];
    auto start = std::chrono::steady_clock::now();
    renderer.render(surface.canvas(), width, height, snapshot);
    benchmark::DoNotOptimize(surface.pixels());
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["p50_ms"] = quantile(frameMs, 0.5);
  state.counters["p95_ms"] = quantile(frameMs, 0.95);
}

BENCHMARK(BM_ArenaFrame)->Args({620, 920})->Args({1458, 1080})->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
