// The scaled step: how much run time one real update step advances once slow motion, rush
// and a direction flip have had their say. Slow motion counts down in real time here (only
// the part of the step it still covers is slowed); rush and the flip factor are read as they
// stood before this step. The run session calls it once per playing step.
#pragma once

#include "core/game_config.h"
#include "sim/reverse_runtime.h"
#include "sim/timed_power_ups.h"

namespace podem {

struct ScaledStep {
  double h = 0;  // run time advanced by this step
  SlowmoRuntime slowmo;
  bool slowmoExpired = false;
};

ScaledStep scaleStep(double dt, const SlowmoRuntime& slowmo, const RushRuntime& rush,
                     const ReverseRuntime& reverse, const GameConfig& config);

}  // namespace podem
