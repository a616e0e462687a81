#include "tools/assetgen/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/assetgen/assetgen_test_support.h"

namespace podem::assetgen {
namespace {

using testing::tone;

float peakOf(const std::vector<std::vector<float>>& channels) {
  float most = 0.0F;
  for (const auto& channel : channels) {
    for (const float s : channel) most = std::max(most, std::abs(s));
  }
  return most;
}

// Two seconds of a quiet tone with a loud burst in the middle (or at the very end).
std::vector<float> burstSignal(bool burstAtEnd) {
  std::vector<float> signal = tone(220.0, 0.3, 2.0);
  const std::size_t from = burstAtEnd ? signal.size() - 2000 : signal.size() / 2;
  for (std::size_t i = from; i < from + 2000; ++i) signal[i] *= 3.5F;
  return signal;
}

TEST(PeakLimiterTest, NoSamplePassesTheCeilingInEitherChannel) {
  for (const bool cyclic : {false, true}) {
    std::vector<std::vector<float>> channels = {burstSignal(false), tone(330.0, 1.4, 2.0)};
    PeakLimiter{0.79}.process(channels, 44100.0, cyclic);
    EXPECT_LE(peakOf(channels), 0.79F) << (cyclic ? "cyclic" : "open");
  }
}

TEST(PeakLimiterTest, LeavesQuietPassagesFarFromPeaksUntouched) {
  const std::vector<float> original = burstSignal(false);
  std::vector<std::vector<float>> channels = {original};
  PeakLimiter{0.79}.process(channels, 44100.0);
  EXPECT_FLOAT_EQ(channels[0][1000], original[1000]);  // before the look-ahead reaches the burst
  EXPECT_LT(std::abs(channels[0][original.size() / 2 + 1000]),
            std::abs(original[original.size() / 2 + 1000]));
  EXPECT_NEAR(channels[0].back(), original.back(), 1e-6);  // recovered long after it
}

TEST(PeakLimiterTest, ALoopStartsWithTheGainItsEndLeftOff) {
  // A burst at the very end of a loop: the cyclic limiter is still recovering at the start, the open
  // one is not.
  const std::vector<float> original = burstSignal(true);
  std::vector<std::vector<float>> open = {original};
  std::vector<std::vector<float>> loop = {original};
  PeakLimiter{0.79}.process(open, 44100.0, false);
  PeakLimiter{0.79}.process(loop, 44100.0, true);
  const std::size_t probe = 300;
  EXPECT_FLOAT_EQ(open[0][probe], original[probe]);
  EXPECT_LT(std::abs(loop[0][probe]), std::abs(original[probe]) * 0.99F);
}

}  // namespace
}  // namespace podem::assetgen
