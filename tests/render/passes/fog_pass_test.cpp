// The fog pass: at a bank's peak the thick parts veil and blur the frame, and the coarse cut
// leaves clear sky between the banks.
#include "render/passes/fog_pass.h"

#include "tests/render/passes/gl_pass_fixture.h"

namespace podem {
namespace {

// Builds the inputs for a bank at its peak; only the time varies between calls.
class FogPassTest : public GlPassFixture {
 protected:
  FogInputs inputs(double time) const {
    // The radius is a share of the width, 0.0208 * 200 = 4.16 pixels here, so the blur keeps its
    // proportion at other sizes.
    return {kWidth, kHeight, time, 1.0, 0.0208 * kWidth, 0.32, 0.35, 1.3, 0.6, 0.7, 0.9};
  }
};

TEST_F(FogPassTest, AtPeakTheBanksLeaveClearSkyBetweenThem) {
  fillFrame("#203050");
  auto pass = FogPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  // Several times are tried because the banks move, and a single moment could pass by luck.
  for (double time : {37.0, 60.0, 120.0}) {
    ASSERT_TRUE(pass->render(*frame, inputs(time), nullptr, error)) << error;
    const PixelBlock veil = pass->image().readPixels(0, 0, kWidth, kHeight);
    int clear = 0, thick = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int alpha = veil.at(x, y)[3];
        // Adding a comparison counts the pixels for which it holds.
        clear += alpha == 0;
        thick += alpha > 128;
      }
    }
    const int pixels = kWidth * kHeight;
    // Of 48000 pixels, more than 2400 must be fully clear and more than 960 thick.
    EXPECT_GT(clear, pixels / 20) << "clear sky at t = " << time;
    EXPECT_GT(thick, pixels / 50) << "thick fog at t = " << time;
  }
}

TEST_F(FogPassTest, OverBlackTheFogShowsItsOwnColour) {
  fillFrame("#000000");
  auto pass = FogPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  FogInputs in = inputs(37);
  // Three clearly different channels, so a swapped or lost one would break the order checked
  // below.
  in.red = 0.2, in.green = 0.6, in.blue = 1.0;
  ASSERT_TRUE(pass->render(*frame, in, nullptr, error)) << error;
  const PixelBlock veil = pass->image().readPixels(0, 0, kWidth, kHeight);
  int thick = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto p = veil.at(x, y);
      // Thin fog is skipped, as its channels are small enough to round to equal values.
      if (p[3] < 128) continue;
      ++thick;
      ASSERT_LT(p[0], p[1]) << x << "," << y;
      ASSERT_LT(p[1], p[2]) << x << "," << y;
    }
  }
  // Without this the test would pass on a picture with no thick fog, where the loop compares
  // nothing.
  EXPECT_GT(thick, 0);
}

TEST_F(FogPassTest, OutsideABankNothingIsDrawn) {
  auto pass = FogPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  FogInputs in = inputs(37);
  // Zero presence means no bank, which ends the pass early without counting as an error.
  in.presence = 0;
  EXPECT_FALSE(pass->render(*frame, in, nullptr, error));
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace podem
