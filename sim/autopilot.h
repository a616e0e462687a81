// Autopilot: a simple player for headless runs (podem-sim --autopilot, soak tests and the
// stepping benchmark). It treats each hazard as closing its whole lane for its strike
// interval, and taps at the last moment before a hazard reaches the craft's lane, provided the
// lane it would switch to stays clear while it gets there. It reads only the snapshot, so it
// plays through the same input path as a person.
#pragma once

#include "sim/game_config.h"
#include "sim/run_snapshot.h"

namespace podem {

bool autopilotWantsTap(const RunSnapshot& snapshot, const GameConfig& config);

}  // namespace podem
