#include "tools/assetgen/echo_delay.h"

#include <algorithm>

namespace podem::assetgen {

EchoDelay::EchoDelay(double seconds, double feedback, double rate)
    : leftLine_(static_cast<std::size_t>(std::max(1.0, seconds * rate))),
      rightLine_(leftLine_.size()),
      feedback_(std::clamp(feedback, 0.0, 0.9)) {}

void EchoDelay::process(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) {
  constexpr double kTone = 0.35;  // one-pole low-pass on every repeat
  std::size_t at = 0;
  for (std::size_t i = 0; i < send.size(); ++i) {
    const double fromLeft = leftLine_[at];
    const double fromRight = rightLine_[at];
    toneLeft_ += (fromLeft - toneLeft_) * (1.0 - kTone);
    toneRight_ += (fromRight - toneRight_) * (1.0 - kTone);
    leftLine_[at] = send[i] + toneRight_ * feedback_;
    rightLine_[at] = toneLeft_ * feedback_;
    at = at + 1 == leftLine_.size() ? 0 : at + 1;
    left[i] += static_cast<float>(fromLeft);
    right[i] += static_cast<float>(fromRight);
  }
}

}  // namespace podem::assetgen
