// Autopilot: a deterministic player for headless runs (podem-sim --autopilot, soak tests and
// the stepping benchmark). Its reflex reads one snapshot: it treats each hazard as closing its
// whole lane for its strike interval and taps at the last moment before one reaches the
// craft's lane, provided the lane it would switch to stays clear; between patterns it taps
// towards the lane of the pickup that is out (no hazard shares the arena with a pickup).
// The full autopilot looks ahead on silent copies of the session: waiting is kept while the
// reflex survives the next moments without a tap now, otherwise it taps when that lasts
// longer. It plays through the same input path as a person, so its taps replay the run.
#pragma once

#include "core/game_config.h"
#include "sim/run_session.h"
#include "sim/run_snapshot.h"

namespace podem {

bool reflexWantsTap(const RunSnapshot& snapshot, const GameConfig& config);

bool autopilotWantsTap(const RunSession& session);

}  // namespace podem
