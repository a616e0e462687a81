// The ring pass draws each ring's strokes as flat bands with a pixel-wide soft edge, faint on the
// far half and bright on the near half, added together.
#include "render/passes/ring_pass.h"

#include <cmath>
#include <numbers>

#include "tests/render/passes/gl_pass_fixture.h"

namespace podem {
namespace {

// A ring of radius 60 about (100, 120) whose lower half is near and upper half far.
RingStrokes tiltedRing() {
  RingStrokes ring;
  ring.centerX = 100;
  ring.centerY = 120;
  ring.color = {0.5, 0.8, 1.0};
  ring.widths = {16, 9, 3.8};
  ring.alphas = {0.13, 0.17, 0.38};
  for (int k = 0; k <= 96; ++k) {
    const double a = 2 * std::numbers::pi * k / 96;
    ring.points.push_back({60 * std::cos(a), 60 * std::sin(a), std::sin(a)});
  }
  return ring;
}

using RingPassTest = GlPassFixture;

TEST_F(RingPassTest, TheFarHalfIsFaintAndTheNearHalfBright) {
  auto pass = RingPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  ASSERT_TRUE(pass->render(frame->canvas(), kWidth, kHeight, {tiltedRing()}, error)) << error;
  const int far = pixel(pass->image(), 100, 60)[3];
  const int near = pixel(pass->image(), 100, 180)[3];
  EXPECT_GT(far, 0);
  EXPECT_GT(near, 3 * far);
  EXPECT_EQ(pixel(pass->image(), 100, 120)[3], 0) << "the centre";
}

// Neighbouring quads share their edges: near both edges of the widest band, all round a ring of
// even depth, the added light is the same (a gap or an overlap at a joint shows as a speck).
TEST_F(RingPassTest, BandsAreEvenAcrossTheJoints) {
  RingStrokes ring = tiltedRing();
  for (RingStrokePoint& p : ring.points) p.depth = 0;
  auto pass = RingPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  ASSERT_TRUE(pass->render(frame->canvas(), kWidth, kHeight, {ring}, error)) << error;
  for (double radius : {52.8, 67.2}) {
    int lowest = 255, highest = 0;
    for (int i = 0; i < 720; ++i) {
      const double a = 2 * std::numbers::pi * i / 720;
      const int x = static_cast<int>(std::floor(100 + radius * std::cos(a)));
      const int y = static_cast<int>(std::floor(120 + radius * std::sin(a)));
      const double r = std::hypot(x + 0.5 - 100, y + 0.5 - 120);
      if (r < 52.6 || r > 67.4) continue;  // only pixels whose centre lies well inside the band
      const int alpha = pixel(pass->image(), x, y)[3];
      lowest = std::min(lowest, alpha);
      highest = std::max(highest, alpha);
    }
    EXPECT_GT(lowest, 0) << "radius " << radius;
    EXPECT_LE(highest - lowest, 1) << "radius " << radius;
  }
  // A pixel whose centre lies 0.39 px into the widest band's edge (radius 67.9) keeps about 0.6 of
  // the light of its neighbour inside the core (radius 67.2): a soft edge.
  const int core = pixel(pass->image(), 147, 167)[3];
  const int edge = pixel(pass->image(), 147, 168)[3];
  EXPECT_GT(edge, core / 4);
  EXPECT_LT(edge, core * 3 / 4);
}

TEST_F(RingPassTest, EachStrokeIsAChainOfQuadsThreeStripsAcross) {
  const std::vector<float> list = RingPass::triangles({tiltedRing(), tiltedRing()});
  EXPECT_EQ(list.size(), 2u * 3 * 96 * 3 * 6 * 6);
  EXPECT_TRUE(RingPass::triangles({}).empty());
}

TEST_F(RingPassTest, DrawsNothingWithoutRings) {
  auto pass = RingPass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  EXPECT_FALSE(pass->render(frame->canvas(), kWidth, kHeight, {}, error));
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace podem
