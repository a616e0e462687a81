#include "tools/assetgen/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace podem::assetgen {
namespace {

// The gain each sample needs so that none of the channels exceeds the ceiling, repeated round for
// `extra` samples past the end (from the start when cyclic, else 1) so windows can look ahead.
std::vector<float> neededGain(const std::vector<std::vector<float>>& channels, double ceiling,
                              std::size_t extra, bool cyclic) {
  const std::size_t n = channels.front().size();
  std::vector<float> gain(n + extra, 1.0F);
  for (const auto& channel : channels) {
    for (std::size_t i = 0; i < n; ++i) {
      const double level = std::abs(channel[i]);
      if (level > ceiling) gain[i] = std::min(gain[i], static_cast<float>(ceiling / level));
    }
  }
  for (std::size_t i = n; i < n + extra && cyclic; ++i) gain[i] = gain[i % n];
  return gain;
}

// Replaces gain[i] by the smallest of gain[i … i + span], in place (the last span values are left
// over). Blocks of span + 1 values with running minima from each end give every window in two
// lookups.
void windowMinimum(std::vector<float>& gain, std::size_t span) {
  const std::size_t block = span + 1;
  const std::size_t whole = gain.size() / block * block;
  std::vector<float> fromEnd(gain.size());
  for (std::size_t b = 0; b < whole; b += block) {
    fromEnd[b + block - 1] = gain[b + block - 1];
    for (std::size_t i = b + block - 1; i-- > b;) fromEnd[i] = std::min(fromEnd[i + 1], gain[i]);
    for (std::size_t i = b + 1; i < b + block; ++i)
      gain[i] = std::min(gain[i - 1], gain[i]);  // from the start
  }
  for (std::size_t i = 0; i + span < whole; ++i) gain[i] = std::min(fromEnd[i], gain[i + span]);
}

}  // namespace

void PeakLimiter::process(std::vector<std::vector<float>>& channels, double rate, bool cyclic) const {
  if (channels.empty() || channels.front().empty()) return;
  const std::size_t n = channels.front().size();
  const auto span = static_cast<std::size_t>(std::max(1.0, lookahead * rate));
  std::vector<float> gain = neededGain(channels, ceiling, 2 * span + 2, cyclic);
  windowMinimum(gain, span);
  // Release: the gain falls at once to what the window needs and recovers exponentially; a loop
  // runs twice so its start inherits the end's recovery.
  const double recover = 1.0 - std::exp(-1.0 / (release * rate));
  double g = 1.0;
  for (int pass = cyclic ? 2 : 1; pass > 0; --pass) {
    for (std::size_t i = 0; i < n; ++i) {
      g = std::min(static_cast<double>(gain[i]), g + (1.0 - g) * recover);
      if (pass == 1) gain[i] = static_cast<float>(g);
    }
  }
  // Attack: a moving average over the look-ahead span. Every value averaged is at most what the
  // peak at the end of the span allows, so the ceiling holds while the gain moves smoothly.
  const auto held = [&](std::size_t i, std::size_t back) {
    return i >= back ? static_cast<double>(gain[i - back])
                     : (cyclic ? static_cast<double>(gain[(i + n - back) % n]) : 1.0);
  };
  std::vector<float> smooth(n);
  double sum = 0.0;
  for (std::size_t back = 0; back <= span; ++back) sum += held(0, back);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) sum += held(i, 0) - held(i - 1, span);
    smooth[i] = static_cast<float>(std::min(sum / static_cast<double>(span + 1), 1.0));
  }
  for (auto& channel : channels) {
    for (std::size_t i = 0; i < n; ++i) {
      channel[i] = static_cast<float>(
          std::clamp(channel[i] * smooth[i], static_cast<float>(-ceiling), static_cast<float>(ceiling)));
    }
  }
}

}  // namespace podem::assetgen
