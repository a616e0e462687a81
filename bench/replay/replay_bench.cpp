// The unseen check that runs before a hall row is shown as a replay: the whole run played
// headless from its taps. The figure is the pause a player waits for after choosing a row, by the
// length of the run.
#include <benchmark/benchmark.h>

#include "app/replay_run.h"
#include "patterns/pattern_library.h"
#include "store/launch_parameters.h"

namespace {

using namespace podem;

// A run the autopilot plays for up to `frames` frames before it is left to die, as a hall row.
HallRow rowOfLength(int frames) {
  ScriptedRunOptions options;
  options.launch = readLaunchSettings({{"seed", "bench"}, {"orbits", "3"}}, 0, patternIds());
  options.autopilot = true;
  ScriptedRun lead(options);
  while (lead.steps() < frames && !lead.over()) lead.step();
  options.autopilot = false;
  options.taps = lead.session().runTaps();
  ScriptedRun played(options);
  while (!played.over()) played.step();
  return HallRow::fromRecord(*played.session().runRecord(), 1);
}

void BM_CheckBeforeWatching(benchmark::State& state) {
  const HallRow row = rowOfLength(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReplayRun::check(row));
  state.counters["run_frames"] = row.replay->frames;
  state.counters["run_seconds"] = row.replay->frames / 60.0;
}
BENCHMARK(BM_CheckBeforeWatching)->Arg(600)->Arg(3600)->Arg(18000)->Unit(benchmark::kMillisecond);

}  // namespace
