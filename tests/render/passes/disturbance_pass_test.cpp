// The picture disturbance turns the frame into a grey, noisy tube picture, except round the
// saucer's hull and along its searchlights, where the sharp frame shows through.
#include "render/passes/disturbance_pass.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "tests/render/passes/gl_pass_fixture.h"

namespace podem {
namespace {

// Prepares a disturbance at full presence in the middle of the frame, with no saucer.
class DisturbancePassTest : public GlPassFixture {
 protected:
  DisturbanceInputs inputs() const {
    DisturbanceInputs in;
    in.width = kWidth;
    in.height = kHeight;
    in.time = 3.2;
    in.presence = 1;
    in.centreX = kWidth / 2.0;
    in.centreY = kHeight / 2.0;
    // Half the diagonal, about 156, is the distance from the centre to a corner.
    in.covered = std::hypot(kWidth, kHeight) / 2;
    // A little more than the covered distance, about 167, so the tube reaches past the corners.
    in.radius = in.covered * 1.07;
    in.snow = 0.16;
    in.scan = 0.2;
    in.tear = 11;
    return in;
  }
};

TEST_F(DisturbancePassTest, ASearchlightClearsTheNoiseAlongItsBeam) {
  fillFrame("#ff2020");
  auto pass = DisturbancePass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  DisturbanceInputs in = inputs();
  // Canvas y grows downward, so an angle of pi / 2 points down the screen.
  DisturbanceBeam down{std::numbers::pi / 2, 0.25, 180, 1};
  in.craft = DisturbanceCraft{100, 40, 20, {down, std::nullopt}};
  ASSERT_TRUE(pass->render(*frame, in, nullptr, error)) << error;
  // Alpha 0 in the pass's picture lets the sharp frame show through.
  EXPECT_EQ(pixel(pass->image(), 100, 40)[3], 0) << "the hull";
  // 90 pixels straight below the saucer, while the next sample is at the same height but 70 pixels
  // to the side.
  EXPECT_EQ(pixel(pass->image(), 100, 130)[3], 0) << "in the beam";
  const auto beside = pixel(pass->image(), 30, 130);
  EXPECT_EQ(beside[3], 255) << "beside the beam";
  // The frame's own red and blue are 223 apart, so a gap under 48 means the colour is really gone.
  EXPECT_LT(std::abs(beside[0] - beside[2]), 48) << "grey, not the frame's red";
  EXPECT_LT(beside[0], 160);
}

TEST_F(DisturbancePassTest, WithoutASaucerTheWholeTubeIsDisturbed) {
  fillFrame("#ff2020");
  auto pass = DisturbancePass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  ASSERT_TRUE(pass->render(*frame, inputs(), nullptr, error)) << error;
  // The first two points are the ones that were clear with a saucer; the others lie near opposite
  // corners.
  for (auto [x, y] : {std::pair{100, 40}, {100, 130}, {5, 5}, {190, 230}})
    EXPECT_GT(pixel(pass->image(), x, y)[3], 200) << x << "," << y;
}

TEST_F(DisturbancePassTest, DrawsNothingWithoutPresenceOrTube) {
  auto pass = DisturbancePass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  DisturbanceInputs in = inputs();
  in.presence = 0;
  EXPECT_FALSE(pass->render(*frame, in, nullptr, error));
  in = inputs();
  // Starting again from full inputs leaves the radius as the only cause: a tube no larger than the
  // covered distance is not drawn.
  in.radius = in.covered;
  EXPECT_FALSE(pass->render(*frame, in, nullptr, error));
  // An empty error tells "nothing to draw" apart from a failure, since render returns false in
  // both cases.
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace podem
