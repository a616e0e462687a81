// Headless stepping speed of the run session: fixed steps per second of wall time, with and
// without a snapshot per step (the game takes one per displayed frame). A run that ends is
// restarted at once, so the figure mixes playing, dying and pattern generation as play does.
#include <benchmark/benchmark.h>

#include "patterns/pattern_library.h"
#include "sim/autopilot.h"
#include "sim/run_session.h"
#include "store/launch_parameters.h"

namespace {

using namespace podem;

constexpr double kStep = 1.0 / 60.0;

// The autopilot's reflex plays every 8th step (its decision needs a snapshot of its own, so it is kept
// rare to leave the two cases comparable); runs then last long enough to reach higher
// difficulty, switching and grazing as a person would.
void stepSession(benchmark::State& state, bool withSnapshot) {
  RunSessionOptions options;
  options.config = baseConfig();
  options.inspector = readLaunchSettings({{"seed", "bench"}, {"orbits", "2"}}, 0, patternIds());
  RunSession session(std::move(options));
  session.handlePrimaryInput(0);
  for (auto _ : state) {
    if (session.state() == RunState::GameOver) session.startRun();
    if (session.runFrame() % 8 == 0 && reflexWantsTap(session.snapshot(), session.config())) {
      session.handlePrimaryInput(0);
    }
    session.update(kStep);
    if (withSnapshot) benchmark::DoNotOptimize(session.snapshot());
  }
  state.counters["steps_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StepOnly(benchmark::State& state) {
  stepSession(state, false);
}
void BM_StepWithSnapshot(benchmark::State& state) {
  stepSession(state, true);
}

// A step played by the full autopilot, whose decision looks ahead on silent session copies.
void BM_StepWithAutopilot(benchmark::State& state) {
  RunSessionOptions options;
  options.config = baseConfig();
  options.inspector = readLaunchSettings({{"seed", "bench"}, {"orbits", "3"}}, 0, patternIds());
  RunSession session(std::move(options));
  session.handlePrimaryInput(0);
  for (auto _ : state) {
    if (session.state() == RunState::GameOver) session.startRun();
    if (autopilotWantsTap(session)) session.handlePrimaryInput(0);
    session.update(kStep);
  }
  state.counters["steps_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_StepOnly);
BENCHMARK(BM_StepWithSnapshot);
BENCHMARK(BM_StepWithAutopilot);

}  // namespace
