// ReverseRuntime: the craft's direction of travel and the flip that turns it round. A flip
// eases the speed sign from the old direction to the new over `flipDuration` of run time and
// slows the whole game towards its middle (the flip factor of the scaled step). The run
// session keeps it; the view is the snapshot's `reverse`.
#pragma once

#include "core/game_config.h"
#include "sim/timed_power_ups.h"

namespace podem {

struct ReverseRuntime {
  int direction = 1;
  int previous = 1;             // the direction before the last flip
  double flipElapsed = kNever;  // since the last flip, capped at the flip duration
};

struct ReverseView {
  int direction = 1;
  bool reversed = false;
  bool flipping = false;
  double flipProgress = 1;
  double speedSign = 1;
};

ReverseRuntime flipDirection(const ReverseRuntime& reverse);
ReverseRuntime advanceFlip(const ReverseRuntime& reverse, double h, const ReverseConfig& config);
ReverseView reverseView(const ReverseRuntime& reverse, const ReverseConfig& config);
// 1 − (1 − c) × sin(πp)^0.6 while flipping, 1 otherwise.
double flipFactor(const ReverseRuntime& reverse, const ReverseConfig& config);

}  // namespace podem
