// The collapse pass: the picture shrinks toward the centre with black margins round it, the
// result is opaque, and in the first frames only a bright front at the centre shows.
#include "render/passes/collapse_pass.h"

#include <cstdlib>

#include "tests/render/passes/gl_pass_fixture.h"

namespace podem {
namespace {

// Starts each test from inputs with no effect, centred on the frame at (100, 120); a test then
// turns on the one value it is about.
class CollapsePassTest : public GlPassFixture {
 protected:
  CollapseInputs inputs() const { return {kWidth, kHeight, 100, 120, 0, 0, 0, 0, 0}; }
};

TEST_F(CollapsePassTest, APulledPictureOpensBlackMarginsAndIsOpaque) {
  fillFrame("#80c0ff");
  auto pass = CollapsePass::create(*host, error);
  // A failed create gives a null pass and puts the reason in error, so the test must stop here
  // before using it.
  ASSERT_TRUE(pass) << error;
  CollapseInputs in = inputs();
  in.pull = 0.075;
  ASSERT_TRUE(pass->render(*frame, in, error)) << error;
  // Reads the picture once for the whole loop instead of once for each pixel.
  const PixelBlock image = pass->image().readPixels(0, 0, kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(image.at(x, y)[3], 255) << x << "," << y;
  for (auto [x, y] : {std::pair{1, 1}, {198, 238}, {100, 1}})
    EXPECT_EQ(image.at(x, y), (std::array<std::uint8_t, 4>{0, 0, 0, 255})) << x << "," << y;
  const auto middle = image.at(100, 120);
  // The centre is the fixed point of the shrinking, so it keeps its colour, give or take rounding.
  EXPECT_NEAR(middle[0], 0x80, 2);
  EXPECT_NEAR(middle[2], 0xff, 2);
}

TEST_F(CollapsePassTest, TheFirstFramesShowOnlyAFrontAtTheCentre) {
  fillFrame("#304060");
  auto pass = CollapsePass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  CollapseInputs in = inputs();
  in.shockLight = 1;
  ASSERT_TRUE(pass->render(*frame, in, error)) << error;
  const auto centre = pixel(pass->image(), 100, 120);
  const auto away = pixel(pass->image(), 100, 60);
  // Red was 0x30, or 48, so the front must lift it above 198.
  EXPECT_GT(centre[0], 0x30 + 150) << "the warm front";
  // This point is 60 pixels above the centre, out of the front's reach.
  EXPECT_NEAR(away[0], 0x30, 2) << "untouched";
  EXPECT_NEAR(away[2], 0x60, 2);
}

TEST_F(CollapsePassTest, DrainTurnsColourToColdGrey) {
  fillFrame("#ff4000");
  auto pass = CollapsePass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  CollapseInputs in = inputs();
  in.drain = 1;
  ASSERT_TRUE(pass->render(*frame, in, error)) << error;
  const auto grey = pixel(pass->image(), 100, 120);
  // Blue above red is the cold tint. Red and green started 191 apart and must end within 40.
  EXPECT_LT(grey[0], grey[2]) << "cold";
  EXPECT_LT(std::abs(grey[0] - grey[1]), 40);
}

TEST_F(CollapsePassTest, DoesNothingWithNothingToDo) {
  auto pass = CollapsePass::create(*host, error);
  ASSERT_TRUE(pass) << error;
  // With the effects at zero, render returns false and there is no new picture to use.
  EXPECT_FALSE(pass->render(*frame, inputs(), error));
}

}  // namespace
}  // namespace podem
