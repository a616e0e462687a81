// The ring pass draws each ring's strokes as flat bands, faint on the far half and bright on the
// near half, added together.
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

TEST_F(RingPassTest, EachStrokeIsAChainOfQuads) {
  const std::vector<float> list = RingPass::triangles({tiltedRing(), tiltedRing()});
  EXPECT_EQ(list.size(), 2u * 3 * 96 * 6 * 6);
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
