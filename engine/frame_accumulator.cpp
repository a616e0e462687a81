/*
 * Keeps a balance of milliseconds: a step is due whenever it is not negative.
 */
#include "engine/frame_accumulator.h"

#include <algorithm>

namespace podem {

FrameAccumulator::Tick FrameAccumulator::advance(double timestampMs) {
  Tick tick;
  tick.elapsedMs = lastTimestampMs_ == 0 ? 0 : timestampMs - lastTimestampMs_;
  lastTimestampMs_ = timestampMs;
  accumulatorMs_ = std::min(accumulatorMs_ + tick.elapsedMs, kCeilingMs);
  double carryMs = 0;
  // The shortfall is carried, not forgiven: at -5 ms one step runs and the balance becomes 0 -
  // 16.67 - 5 = -21.67.
  if (accumulatorMs_ < 0 && accumulatorMs_ > -kEarlyStepToleranceMs) {
    carryMs = accumulatorMs_;
    accumulatorMs_ = 0;
  }
  while (accumulatorMs_ >= 0) {
    ++tick.steps;
    accumulatorMs_ -= kStepMs;
  }
  accumulatorMs_ += carryMs;
  return tick;
}

}  // namespace podem
