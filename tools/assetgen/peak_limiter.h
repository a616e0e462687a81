// PeakLimiter: the last stage of mastering. It looks ahead a few milliseconds, finds where the signal
// would pass the ceiling, and lowers the gain smoothly before those peaks and lets it recover slowly
// after, so no sample of the result passes the ceiling and nothing is clipped hard.
#pragma once

#include <vector>

namespace podem::assetgen {

struct PeakLimiter {
  double ceiling = 0.79;     // linear sample peak (0.79 ≈ −2 dBFS)
  double lookahead = 0.003;  // seconds
  double release = 0.12;     // seconds to recover most of the gain

  // Limits all channels together (linked gain) in place. When `cyclic`, the signal is treated as a
  // loop: the gain the end needs carries into the start, so the seam stays seamless.
  void process(std::vector<std::vector<float>>& channels, double rate, bool cyclic = false) const;
};

}  // namespace podem::assetgen
