// Arena frame rendering on both canvases in one run: real frames of a played run (playing, dying,
// game over and restarts), drawn at the default window size and at a wide 1458 × 1080 surface, on
// the cairo canvas (the CPU reference) and on the GL canvas (software GL here) with its shader
// passes. Every GL frame is finished with glFinish, as a presenter would wait for it. An iteration
// draws the whole run (its time column is that sum); the counters are per frame: wall time (p50, p95), the
// whole process's CPU time (which includes the GL driver's rasteriser threads) and the drawing thread's own
// CPU time, both as p50; and the one-minute load average, since the machine is shared.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "core/key_value_store.h"
#include "render/renderer.h"
#include "sim/run_session.h"
#include "tools/render_backend/render_backend.h"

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
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  std::size_t index = std::min(samples.size() - 1, static_cast<std::size_t>(samples.size() * q));
  return samples[index];
}

double cpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double loadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = 0;
  file >> load;
  return load;
}

void BM_ArenaFrame(benchmark::State& state) {
  static const std::vector<RunSnapshot> snapshots = recordRun();
  const auto kind = state.range(0) == 0 ? BackendKind::Cairo : BackendKind::Gl;
  const int width = static_cast<int>(state.range(1));
  const int height = static_cast<int>(state.range(2));
  std::string error;
  auto backend = RenderBackend::create(kind, width, height, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  Renderer renderer{LaunchSettings{}};
  renderer.setPassHost(backend->passHost());
  // One pass over the run first: fonts, atlases and shader programs are made before timing.
  for (const RunSnapshot& snapshot : snapshots) renderer.render(backend->canvas(), width, height, snapshot);
  backend->finish();
  // Each iteration draws every frame of the run once, so both backends are timed on the same frames.
  std::vector<double> wallMs, processMs, threadMs;
  for (auto _ : state) {
    for (const RunSnapshot& snapshot : snapshots) {
      const auto start = std::chrono::steady_clock::now();
      const double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
      const double thread = cpuMs(CLOCK_THREAD_CPUTIME_ID);
      renderer.render(backend->canvas(), width, height, snapshot);
      backend->finish();
      threadMs.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread);
      processMs.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process);
      wallMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  state.SetLabel(RenderBackend::nameOf(kind));
  state.counters["p50_ms"] = quantile(wallMs, 0.5);
  state.counters["p95_ms"] = quantile(wallMs, 0.95);
  state.counters["cpu_p50_ms"] = quantile(processMs, 0.5);
  state.counters["thread_p50_ms"] = quantile(threadMs, 0.5);
  state.counters["thread_p95_ms"] = quantile(threadMs, 0.95);
  state.counters["load1"] = loadAverage();
}

BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"gl", "w", "h"})
    ->Args({0, 620, 920})
    ->Args({1, 620, 920})
    ->Args({0, 1458, 1080})
    ->Args({1, 1458, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
