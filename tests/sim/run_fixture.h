// RunFixture: a run's state with the session's outputs around it, for tests of the types that work
// on a run (the pickup collector, the hazard breaker): events recorded, sounds silent, the best
// score kept in an in-memory store.
#pragma once

#include <string>

#include "core/key_value_store.h"
#include "sim/run_outputs.h"
#include "sim/run_progress.h"
#include "tests/sim/recording_sink.h"

namespace podem {

struct RunFixture {
  RunFixture()
      : setup{.lanes = lanesForOrbitCount(3),
              .driftingAtLaunch = {},
              .warpedAtLaunch = {},
              .seed = "fixture",
              .forcedPatternIds = std::nullopt,
              .forcedPickup = std::nullopt},
        run(config, setup, 0) {}

  RunOutputs outputs() { return {.events = events, .audio = audio, .best = best}; }
  // The stored best score, or "" when none was stored.
  std::string stored() { return store.get("podem:best:3:pilot").value_or(""); }

  GameConfig config = baseConfig();
  RunSetup setup;
  RunProgress run;
  RecordingSink sink;
  RunEvents events{{&sink}, nullptr};
  SilentAudioFacade audio;
  MemoryKeyValueStore store;
  SessionBest best{&store, 3, "pilot", std::nullopt};
};

}  // namespace podem
