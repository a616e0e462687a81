/*
 * Builds the glow falloff for six requested band counts and checks that reach falls strictly from
 * 3.0 while the summed alpha stays near 0.2229.
 */
#include "render/shared/glow_falloff.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

double sum(const GlowFalloff& falloff) {
  double total = 0;
  for (const GlowBand& band : falloff.bands) total += band.alpha;
  return total;
}

TEST(GlowFalloffTest, BandsShrinkInReachAndKeepTheTotal) {
  const double counts[] = {0, 1, 3, 12, 24, 5.6};
  // A count of 0 comes back as 12 bands and 5.6 as 6; the whole counts from 1 up are kept.
  const std::size_t expected[] = {12, 1, 3, 12, 24, 6};
  for (std::size_t c = 0; c < std::size(counts); ++c) {
    GlowFalloff falloff = GlowFalloff::build(counts[c]);
    ASSERT_EQ(falloff.bands.size(), expected[c]);
    EXPECT_NEAR(sum(falloff), 0.2229, 0.0001) << counts[c];
    EXPECT_DOUBLE_EQ(falloff.bands.front().reach, 3.0);
    for (std::size_t k = 1; k < falloff.bands.size(); ++k) {
      EXPECT_LT(falloff.bands[k].reach, falloff.bands[k - 1].reach);
      EXPECT_GT(falloff.bands[k].alpha, 0);
    }
  }
}

}  // namespace
}  // namespace podem
