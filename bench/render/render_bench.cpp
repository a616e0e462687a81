// Frame rendering on both canvases in one run: five seconds of the title menu, and real arena
// frames of a played run (playing, dying, game over and restarts) at the default window size and at
// a wide 1458 × 1080 surface. The cairo canvas is the CPU reference; the GL canvas (software GL
// here) draws with its shader passes. Every frame is finished (glFinish for GL), as a presenter
// would wait for it. An iteration draws every frame once (its time column is that sum); the
// counters are per frame: wall time (p50, p95), the whole process's CPU time (which includes the GL
// driver's rasteriser threads) and the drawing thread's own CPU time, both as p50; and the
// one-minute load average, since the machine is shared.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "core/key_value_store.h"
#include "render/renderer.h"
#include "render/screen_renderer.h"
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

std::unique_ptr<RenderBackend> backendFor(benchmark::State& state, int& width, int& height) {
  const auto kind = state.range(0) == 0 ? BackendKind::Cairo : BackendKind::Gl;
  width = static_cast<int>(state.range(1));
  height = static_cast<int>(state.range(2));
  std::string error;
  auto backend = RenderBackend::create(kind, width, height, error);
  if (!backend) state.SkipWithError(error.c_str());
  state.SetLabel(RenderBackend::nameOf(kind));
  return backend;
}

// Draws frames 0 … count − 1 once untimed (fonts, atlases and shader programs are made before
// timing), then once per iteration, each finished as a presenter would wait for it.
void timeFrames(benchmark::State& state, RenderBackend& backend, std::size_t count,
                const std::function<void(std::size_t)>& draw) {
  for (std::size_t i = 0; i < count; ++i) draw(i);
  backend.finish();
  std::vector<double> wallMs, processMs, threadMs;
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const double process = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
      const double thread = cpuMs(CLOCK_THREAD_CPUTIME_ID);
      draw(i);
      backend.finish();
      threadMs.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread);
      processMs.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process);
      wallMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  state.counters["p50_ms"] = quantile(wallMs, 0.5);
  state.counters["p95_ms"] = quantile(wallMs, 0.95);
  state.counters["cpu_p50_ms"] = quantile(processMs, 0.5);
  state.counters["thread_p50_ms"] = quantile(threadMs, 0.5);
  state.counters["thread_p95_ms"] = quantile(threadMs, 0.95);
  state.counters["load1"] = loadAverage();
}

// Each iteration draws every frame of the run once, so both backends are timed on the same frames.
void BM_ArenaFrame(benchmark::State& state) {
  static const std::vector<RunSnapshot> snapshots = recordRun();
  int width = 0, height = 0;
  auto backend = backendFor(state, width, height);
  if (!backend) return;
  Renderer renderer{LaunchSettings{}};
  renderer.setPassHost(backend->passHost());
  timeFrames(state, *backend, snapshots.size(),
             [&](std::size_t i) { renderer.render(backend->canvas(), width, height, snapshots[i]); });
}

// Five seconds of the title menu, as a player waiting on it sees them.
void BM_MenuFrame(benchmark::State& state) {
  int width = 0, height = 0;
  auto backend = backendFor(state, width, height);
  if (!backend) return;
  ScreenRenderer screens{LaunchSettings{}};
  screens.arena().setPassHost(backend->passHost());
  RunSnapshot snapshot;
  snapshot.state = RunState::Ready;
  const ScreenState screen;
  timeFrames(state, *backend, 300, [&](std::size_t i) {
    snapshot.menuTime = static_cast<double>(i) / 60;
    screens.render(backend->canvas(), width, height, snapshot, screen);
  });
}

BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"gl", "w", "h"})
    ->Args({0, 620, 920})
    ->Args({1, 620, 920})
    ->Args({0, 1458, 1080})
    ->Args({1, 1458, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK(BM_MenuFrame)
    ->ArgNames({"gl", "w", "h"})
    ->Args({0, 620, 920})
    ->Args({1, 620, 920})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
