/*
 * Checks the steps that shape raw samples, on short buffers with known results: closing a loop,
 * fading edges, scaling to a peak, and the exponential sweep.
 */
#include "tools/assetgen/sample_shaping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/noise_source.h"

namespace podem::assetgen {
namespace {

TEST(SampleShapingTest, JoinedLoopRunsFromItsLastSampleIntoItsFirstLikeItsMaterial) {
  NoiseSource noise(7);
  std::vector<float> material(5000);
  double smooth = 0.0;
  for (float& s : material) {
    // Moves 5% of the way to the noise each time, so neighbouring samples lie close together, as a
    // smooth seam needs.
    smooth += (noise.bipolar() - smooth) * 0.05;
    s = static_cast<float>(smooth);
  }
  // The material must outlast the loop, since the seam is built from what follows sample 3999.
  const std::vector<float> loop = joinLoop(material, 4000);
  ASSERT_EQ(loop.size(), 4000U);
  // The seam's step is the material's own step from sample 3999 to 4000.
  EXPECT_FLOAT_EQ(loop.front() - loop.back(), material[4000] - material[3999]);
  EXPECT_FLOAT_EQ(loop[2500], material[2500]);  // past the fade, untouched
  // A loop as long as its material leaves nothing to blend.
  EXPECT_THROW(joinLoop(material, 5000), std::invalid_argument);
}

TEST(SampleShapingTest, FadedEdgesStartAndEndAtSilence) {
  std::vector<float> samples(1000, 0.5F);
  fadeEdges(samples, 0.001, 0.002);
  EXPECT_EQ(samples.front(), 0.0F);
  EXPECT_EQ(samples.back(), 0.0F);
  EXPECT_EQ(samples[500], 0.5F);
}

TEST(SampleShapingTest, NormalisesPeakAndSweepsExponentially) {
  std::vector<float> samples = {0.1F, -0.4F, 0.2F};
  normalisePeak(samples, 0.8);
  // The peak is found by magnitude, so the factor is 0.8 / 0.4 = 2.
  EXPECT_FLOAT_EQ(samples[1], -0.8F);
  EXPECT_FLOAT_EQ(samples[0], 0.2F);
  // Halfway is the geometric mean, 100 * sqrt(4) = 200; past the duration the end value holds.
  EXPECT_DOUBLE_EQ(sweep(0.5, 1.0, 100.0, 400.0), 200.0);
  EXPECT_DOUBLE_EQ(sweep(2.0, 1.0, 100.0, 400.0), 400.0);
  EXPECT_EQ(samplesFor(0.1), 4410U);
}

}  // namespace
}  // namespace podem::assetgen
