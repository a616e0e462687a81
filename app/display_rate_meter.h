// DisplayRateMeter: how many frames per second the window really shows, from the start times of
// the newest frames (up to one second's worth at 60 Hz). The desktop host feeds it once per frame;
// the debug overlay's frame rate is read from it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace podem {

class DisplayRateMeter {
 public:
  static constexpr std::size_t kFramesKept = 61;

  // A frame started at `ms` (a monotonic clock in milliseconds).
  void frameStarted(double ms);
  // Frames per second over the kept frames; none before two frames or when no time has passed.
  std::optional<double> rate() const;

 private:
  std::deque<double> starts_;
};

}  // namespace podem
