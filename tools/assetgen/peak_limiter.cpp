#include "tools/assetgen/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace podem::assetgen {
namespace {

// The gain each sample needs so that none of the channels exceeds the ceiling.
std::vector<double> neededGain(const std::vector<std::vector<float>>& channels, double ceiling) {
  std::vector<double> gain(channels.front().size(), 1.0);
  for (const auto& channel : channels) {
    for (std::size_t i = 0; i < gain.size(); ++i) {
      const double level = std::abs(channel[i]);
      if (level > ceiling) {
        gain[i] = std::min(gain[i], ceiling / level);
      }
    }
  }
  return gain;
}

// Smallest value of gain[i … i + span] for every i (a sliding minimum), wrapping when cyclic.
std::vector<double> windowMinimum(const std::vector<double>& gain, std::size_t span, bool cyclic) {
  const std::size_t n = gain.size();
  const auto at = [&](std::size_t i) { return i < n ? gain[i] : (cyclic ? gain[i % n] : 1.0); };
  std::vector<double> out(n);
  std::deque<std::size_t> window;
  for (std::size_t i = 0; i < n + span; ++i) {
    while (!window.empty() && at(window.back()) >= at(i)) window.pop_back();
    window.push_back(i);
    if (i >= span) {
      const std::size_t start = i - span;
      while (window.front() < start) window.pop_front();
      out[start] = at(window.front());
    }
  }
  return out;
}

}  // namespace

void PeakLimiter::process(std::vector<std::vector<float>>& channels, double rate, bool cyclic) const {
  if (channels.empty() || channels.front().empty()) return;
  const std::size_t n = channels.front().size();
  const auto span = static_cast<std::size_t>(std::max(1.0, lookahead * rate));
  const std::vector<double> least = windowMinimum(neededGain(channels, ceiling), span, cyclic);
  // Release: the gain falls at once to what the window needs and recovers exponentially; a loop
  // runs twice so its start inherits the end's recovery.
  const double recover = 1.0 - std::exp(-1.0 / (release * rate));
  std::vector<double> held(n);
  double g = 1.0;
  for (int pass = cyclic ? 2 : 1; pass > 0; --pass) {
    for (std::size_t i = 0; i < n; ++i) {
      g = std::min(least[i], g + (1.0 - g) * recover);
      held[i] = g;
    }
  }
  // Attack: a moving average over the look-ahead span. Every value averaged is at most what the
  // peak at the end of the span allows, so the ceiling holds while the gain moves smoothly.
  const auto valueAt = [&](std::size_t i, std::size_t back) {
    return i >= back ? held[i - back] : (cyclic ? held[(i + n - back) % n] : 1.0);
  };
  double sum = 0.0;
  for (std::size_t back = 0; back <= span; ++back) sum += valueAt(0, back);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) sum += held[i] - valueAt(i - 1, span);
    const double gain = std::min(sum / static_cast<double>(span + 1), 1.0);
    for (auto& channel : channels) {
      channel[i] = static_cast<float>(std::clamp(channel[i] * gain, -ceiling, ceiling));
    }
  }
}

}  // namespace podem::assetgen
