// The sky-light pass: every aurora stands as three curtains where its seed puts them, and a halo
// ring is drawn on its own when there is no aurora.
#include "render/passes/sky_light_pass.h"

#include <cmath>
#include <vector>

#include "tests/render/passes/gl_pass_fixture.h"

namespace podem {
namespace {

constexpr int kSkyWidth = 400;
constexpr int kSkyHeight = 300;

struct Curtain {
  double centre;
  double halfWidth;
};

// Where the seed puts the three curtains, as fractions of the width.
std::vector<Curtain> curtainsOf(double seed) {
  // The pass is checked against this separate calculation, so a change to the formula on either
  // side has to be made on the other too.
  std::vector<Curtain> curtains;
  for (int c = 0; c < 3; ++c) {
    // Each centre is the middle of its third of the width, moved by at most 0.11 either way. For
    // seed 7.3 and c = 0, 7.3 * 0.41 = 2.993, whose fraction 0.993 gives (0.993 - 0.5) * 0.22 =
    // 0.108, so the centre is 0.167 + 0.108 = 0.275.
    const double a =
        (c + 0.5) / 3 + (seed * (0.41 + 0.17 * c) - std::floor(seed * (0.41 + 0.17 * c)) - 0.5) * 0.22;
    // Runs from 0.055 to just under 0.1. For seed 7.3 and c = 0 the fraction of 4.599 gives 0.055
    // + 0.599 * 0.045 = 0.082.
    const double h = 0.055 + (seed * (0.63 + 0.11 * c) - std::floor(seed * (0.63 + 0.11 * c))) * 0.045;
    curtains.push_back({a, h});
  }
  return curtains;
}

// Takes the strongest curtain at u, not the sum: 1 at a centre and exp(-1.6), about 0.2, one
// half-width away.
double curtainReach(const std::vector<Curtain>& curtains, double u) {
  double reach = 0;
  for (const Curtain& c : curtains)
    reach = std::max(reach, std::exp(-1.6 * std::pow((u - c.centre) / c.halfWidth, 2)));
  return reach;
}

class SkyLightPassTest : public GlPassFixture {
 protected:
  // Mean alpha of each column over the upper band of the picture.
  std::vector<double> columnLight(SkyLightPass& pass) {
    Surface& image = pass.image();
    const PixelBlock block = image.readPixels(0, 0, image.width(), image.height());
    std::vector<double> light(image.width(), 0.0);
    const int from = static_cast<int>(image.height() * 0.1), to = static_cast<int>(image.height() * 0.28);
    for (int x = 0; x < image.width(); ++x) {
      for (int y = from; y < to; ++y) light[x] += block.at(x, y)[3];
      light[x] /= to - from;
    }
    return light;
  }
};

TEST_F(SkyLightPassTest, ThreeCurtainsStandWhereTheSeedPutsThem) {
  auto pass = SkyLightPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  for (double seed : {7.3, 23.9, 38.1}) {
    SkyLightInputs in{kSkyWidth, kSkyHeight, 12, 1, seed, 200, 160, {}};
    ASSERT_TRUE(pass->render(frame->canvas(), in, error)) << error;
    const std::vector<double> light = columnLight(*pass);
    const std::vector<Curtain> curtains = curtainsOf(seed);
    const int columns = static_cast<int>(light.size());
    for (const Curtain& c : curtains) {
      // One lit column in the inner half of the curtain is enough, so unlit columns between
      // brighter ones do not fail the test.
      double brightest = 0;
      for (int x = 0; x < columns; ++x)
        if (std::abs((x + 0.5) / columns - c.centre) < 0.5 * c.halfWidth)
          brightest = std::max(brightest, light[x]);
      EXPECT_GT(brightest, 2.0) << "seed " << seed << ", curtain at " << c.centre;
    }
    for (int x = 0; x < columns; ++x) {
      // Darkness is asked only where the reach has faded out: exp(-1.6 d * d) falls below 0.005 at
      // about d = 1.82 half-widths from the nearest centre.
      if (curtainReach(curtains, (x + 0.5) / columns) < 0.005) {
        EXPECT_EQ(light[x], 0.0) << "seed " << seed << ", dark column " << x;
      }
    }
  }
}

TEST_F(SkyLightPassTest, ARingIsDrawnWithoutAnAurora) {
  auto pass = SkyLightPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  // The ring has radius 100 about (200, 150). At half size that is radius 50 about (100, 75), so
  // (150, 75) lies on it and (100, 75) is its centre.
  SkyLightInputs in{kSkyWidth, kSkyHeight, 12, 0, 7.3, 200, 150, {{100, 8, 0.8}}};
  ASSERT_TRUE(pass->render(frame->canvas(), in, error)) << error;
  Surface& image = pass->image();
  // Checked first, since the pixel positions below hold only for a picture of half size.
  ASSERT_EQ(image.width(), kSkyWidth / 2);
  EXPECT_GT(pixel(image, 150, 75)[3], 150) << "on the ring (half size)";
  EXPECT_EQ(pixel(image, 100, 75)[3], 0) << "inside it";
  EXPECT_EQ(pixel(image, 100, 5)[3], 0) << "the upper sky, where an aurora would be";
}

TEST_F(SkyLightPassTest, DrawsNothingWithoutLight) {
  auto pass = SkyLightPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  SkyLightInputs in{kSkyWidth, kSkyHeight, 12, 0, 7.3, 200, 150, {{100, 8, 0}}};
  // False with an empty error means there was nothing to draw; a real failure would leave a
  // reason.
  EXPECT_FALSE(pass->render(frame->canvas(), in, error));
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace podem
