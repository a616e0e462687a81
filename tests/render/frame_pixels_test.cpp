// Pixel checks on frames drawn by the cairo backend.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cairo/bundled_fonts.h"
#include "engine/cairo/cairo_surface.h"
#include "render/arena/grey_out.h"
#include "render/renderer.h"
#include "render/shared/arena_layout.h"

namespace podem {
namespace {

// Builds one playing frame with a hazard on each of three lanes. Run time 5 lies inside their span
// of 4 to 6, so all are active, and their centres are 0.9 rad apart, so that a sample on one does
// not touch another. The craft sits on the opposite side from the first hazard, still at the
// middle radius of 108 although it is switching outward.
RunSnapshot frameWithHazards() {
  RunSnapshot s;
  s.state = RunState::Playing;
  s.lanes = lanesForOrbitCount(3);
  s.runTime = 5;
  s.seed = "pixels";
  // As the session reports them between waves: each age held at its wave's length.
  s.slowmo.waveAge = 0.35;
  s.fire.waveAge = 0.28;
  s.bolt.waveAge = 0.22;
  s.shield.hitWaveAge = 0.3;
  s.player.angle = M_PI / 2;
  s.player.radius = 108;
  s.player.lane = Lane::Outer;
  s.player.nextLane = Lane::Far;
  s.player.isSwitching = true;
  const Lane lanes[] = {Lane::Inner, Lane::Outer, Lane::Far};
  for (int i = 0; i < 3; ++i) {
    Hazard hazard;
    hazard.id = "px" + std::to_string(i);
    hazard.lane = lanes[i];
    hazard.angle = -M_PI / 2 + i * 0.9;
    hazard.angleWidth = 0.4;
    hazard.startTime = 4;
    hazard.endTime = 6;
    s.hazards.push_back(hazard);
  }
  return s;
}

class FramePixelsTest : public ::testing::Test {
 protected:
  CairoSurface surface{620, 920};
  RunSnapshot snapshot = frameWithHazards();
  // Must match the size and lane radii used for the rendered frame, since it converts arena
  // positions into the pixels that are read back.
  ArenaLayout layout = ArenaLayout::compute(620, 920, {64, 108, 152});

  void SetUp() override {
    // Fonts are registered before the renderer draws any text.
    BundledFonts::ensureRegistered();
    Renderer renderer{LaunchSettings{}};
    renderer.render(surface.canvas(), 620, 920, snapshot);
  }

  std::array<std::uint8_t, 4> pixelAt(double angle, double arenaRadius) {
    ScreenPoint p = layout.at(angle, arenaRadius);
    // Coordinates are truncated to a whole pixel, so samples should sit well inside a shape and
    // not on its edge. The channels come back as red, green, blue, alpha.
    return surface.readPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1).at(0, 0);
  }
};

TEST_F(FramePixelsTest, CraftCoreSitsAtItsScreenPoint) {
  auto core = pixelAt(M_PI / 2, 108);
  EXPECT_GT(core[2], 200);  // the blue-white core and body
  EXPECT_GT(core[1], 180);
  // Half a radian along and 20 units outward is open space between the orbits at 108 and 152. The
  // limit allows an average of 80 per channel.
  auto away = pixelAt(M_PI / 2 + 0.5, 108 + 20);
  EXPECT_LT(away[0] + away[1] + away[2], 3 * 80);
}

TEST_F(FramePixelsTest, HazardColoursWarmFromInnerToOuterLane) {
  auto inner = pixelAt(-M_PI / 2, 64);
  // This is the third hazard: index 2 * 0.9 = 1.8 rad past the first.
  auto far = pixelAt(-M_PI / 2 + 1.8, 152);
  EXPECT_GT(inner[0], 200);
  EXPECT_GT(far[0], 200);
  EXPECT_GT(inner[2], inner[1]);  // pink: #ff5b7c / #ffd0da
  EXPECT_GT(far[1], far[2]);      // amber: #ffbd4a / #fff0c4
}

TEST(GreyFramePixelsTest, FullSlowMotionGreysTheSkyButNotTheHazards) {
  BundledFonts::ensureRegistered();
  CairoSurface surface(620, 920);
  RunSnapshot snapshot = frameWithHazards();
  // Both the flag and full intensity are set before rendering, since this test draws its own frame
  // instead of using the fixture's.
  snapshot.slowmo.active = true;
  snapshot.slowmo.intensity = 1;
  Renderer renderer{LaunchSettings{}};
  renderer.render(surface.canvas(), 620, 920, snapshot);
  ArenaLayout layout = ArenaLayout::compute(620, 920, {64, 108, 152});
  // Samples a column near the left edge at ten heights, from 20 to 893, away from the arena. Grey
  // means that the three channels differ by at most 2.
  for (int y = 20; y < 900; y += 97) {
    auto sky = surface.readPixels(8, y, 1, 1).at(0, 0);
    EXPECT_LE(std::abs(sky[0] - sky[2]), 2) << y;
    EXPECT_LE(std::abs(sky[1] - sky[2]), 2) << y;
  }
  ScreenPoint hazard = layout.at(-M_PI / 2, 64);
  auto pixel = surface.readPixels(static_cast<int>(hazard.x), static_cast<int>(hazard.y), 1, 1).at(0, 0);
  // Red clearly above green shows that the hazard kept its colour and was not greyed with the sky.
  EXPECT_GT(pixel[0], pixel[1] + 20);
}

TEST(GreyOutPixelsTest, RemovesColourFromWhatCameBeforeOnly) {
  CairoSurface surface(40, 20);
  Canvas& c = surface.canvas();
  c.setFillStyle("#3366cc");
  c.fillRect(0, 0, 20, 20);
  // Covers the whole canvas, including the right half that is still empty. The later fill there
  // must come out with its exact bytes, which shows that the call leaves no blend mode or alpha
  // behind on the canvas.
  GreyOut::apply(c, 40, 20, 1.0);
  c.setFillStyle("#ff5b7c");
  c.fillRect(20, 0, 20, 20);
  auto sky = surface.readPixels(5, 5, 1, 1).at(0, 0);
  EXPECT_NEAR(sky[0], sky[1], 2);
  EXPECT_NEAR(sky[1], sky[2], 2);
  EXPECT_LT(sky[0], 0x66);  // darkened toward the night blue
  auto hazard = surface.readPixels(30, 5, 1, 1).at(0, 0);
  EXPECT_EQ(hazard[0], 0xff);
  EXPECT_EQ(hazard[1], 0x5b);
  EXPECT_EQ(hazard[2], 0x7c);
}

TEST(GreyOutPixelsTest, HalfAmountKeepsSomeColour) {
  CairoSurface surface(10, 10);
  Canvas& c = surface.canvas();
  c.setFillStyle("#3366cc");
  c.fillRect(0, 0, 10, 10);
  GreyOut::apply(c, 10, 10, 0.5);
  auto pixel = surface.readPixels(5, 5, 1, 1).at(0, 0);
  // The fill starts with blue 153 above red (0xcc - 0x33). Full greying would bring them together,
  // so a gap above 20 shows that the amount is respected.
  EXPECT_GT(pixel[2], pixel[0] + 20);
}

}  // namespace
}  // namespace podem
