/*
 * Runs a mono signal through two circular delay lines that feed each other. The lines, filters and
 * position persist between calls, so prime has to run before process for a loop's tail to reach
 * its start.
 */
#include "tools/assetgen/echo_delay.h"

#include <algorithm>

namespace podem::assetgen {

// At least one slot keeps `at_` valid for a zero delay, and feedback capped at 0.9 lets the
// repeats die away.
EchoDelay::EchoDelay(double seconds, double feedback, double rate)
    : leftLine_(static_cast<std::size_t>(std::max(1.0, seconds * rate))),
      rightLine_(leftLine_.size()),
      feedback_(std::clamp(feedback, 0.0, 0.9)) {}

std::pair<double, double> EchoDelay::step(float input) {
  constexpr double kTone = 0.35;  // one-pole low-pass on every repeat
  const double fromLeft = leftLine_[at_];
  const double fromRight = rightLine_[at_];
  toneLeft_ += (fromLeft - toneLeft_) * (1.0 - kTone);
  toneRight_ += (fromRight - toneRight_) * (1.0 - kTone);
  // Input enters the left line only, so the first echo leaves on the left after one delay and the
  // next on the right after two.
  leftLine_[at_] = input + toneRight_ * feedback_;
  rightLine_[at_] = toneLeft_ * feedback_;
  at_ = at_ + 1 == leftLine_.size() ? 0 : at_ + 1;
  return {fromLeft, fromRight};
}

void EchoDelay::process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) {
  for (std::size_t i = 0; i < send.size(); ++i) {
    const auto [l, r] = step(send[i]);
    left[i] += static_cast<float>(l);
    right[i] += static_cast<float>(r);
  }
}

void EchoDelay::prime(const std::vector<float>& send) {
  for (const float s : send) step(s);
}

}  // namespace podem::assetgen
