/*
 * Keeps a sliding window of frame starts and derives the rate from its ends.
 */
#include "app/display_rate_meter.h"

namespace podem {

void DisplayRateMeter::frameStarted(double ms) {
  starts_.push_back(ms);
  if (starts_.size() > kFramesKept) starts_.pop_front();
}

std::optional<double> DisplayRateMeter::rate() const {
  if (starts_.size() < 2) return std::nullopt;
  const double span = starts_.back() - starts_.front();
  if (!(span > 0)) return std::nullopt;
  // 61 starts spanning 1000 ms enclose 60 intervals, giving 60.
  return (static_cast<double>(starts_.size()) - 1) * 1000.0 / span;
}

}  // namespace podem
