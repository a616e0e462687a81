/*
 * Checks how a window size and pixel ratio become a surface: its size in pixels, the centred
 * rectangle it is displayed in, and the way back from window points to surface pixels. The ratio
 * is chosen first from a cap and the device's own value, then stored in the settings that
 * layoutSurface reads.
 */
#include "engine/surface_layout.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

// The client and display sizes are in layout pixels, while width and height are surface pixels,
// larger by the ratio.
struct SizingCase {
  double clientWidth;
  double clientHeight;
  double ratio;
  int width;
  int height;
  double displayWidth;
  double displayHeight;
};

class SurfaceSizingTest : public testing::TestWithParam<SizingCase> {};

TEST_P(SurfaceSizingTest, SizesAndCentresTheSurface) {
  const SizingCase c = GetParam();
  SurfaceSettings settings;
  settings.pixelRatio = c.ratio;
  const SurfaceLayout layout = layoutSurface(c.clientWidth, c.clientHeight, settings);
  EXPECT_EQ(layout.width, c.width);
  EXPECT_EQ(layout.height, c.height);
  EXPECT_DOUBLE_EQ(layout.display.width, c.displayWidth);
  EXPECT_DOUBLE_EQ(layout.display.height, c.displayHeight);
  // Twice the margin plus the displayed size equals the window only if both margins are the same,
  // so this checks the centring without a separate expected position.
  EXPECT_DOUBLE_EQ(layout.display.left * 2 + layout.display.width, c.clientWidth);
  EXPECT_DOUBLE_EQ(layout.display.top * 2 + layout.display.height, c.clientHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceSizingTest,
                         testing::Values(SizingCase{620, 920, 1, 620, 920, 620, 920},
                                         // too wide: bars left and right
                                         SizingCase{1920, 1080, 1, 1458, 1080, 1458, 1080},
                                         // too tall: bars above and below
                                         SizingCase{320, 1000, 1, 320, 711, 320, 711},
                                         // capped at 2600 both ways; the aspect test sees 1.5
                                         SizingCase{3000, 2000, 1.5, 2600, 2600, 1733, 1733},
                                         SizingCase{620, 920, 2, 1240, 1840, 620, 920},
                                         SizingCase{0, 0, 1, 0, 0, 0, 0}));

TEST(SurfaceSettingsTest, PixelRatioIsTheSmallerOfCapAndDevice) {
  struct Case {
    std::optional<double> cap;
    double device;
    double ratio;
  };
  // A cap that is absent or zero leaves the device's ratio alone, and a device ratio of zero
  // counts as 1. So {1.25, 0} compares 1.25 with 1 and gives 1.
  for (const Case c : {Case{std::nullopt, 2, 2}, Case{1, 2, 1}, Case{3, 2, 2}, Case{std::nullopt, 0, 1},
                       Case{0, 1.5, 1.5}, Case{1.25, 0, 1}}) {
    EXPECT_DOUBLE_EQ(SurfaceSettings::choosePixelRatio(c.cap, c.device), c.ratio);
  }
}

TEST(SurfaceSettingsTest, PixelCapOfOneGivesTheLayoutSizeOnADenseDisplay) {
  SurfaceSettings settings;
  settings.pixelRatio = SurfaceSettings::choosePixelRatio(1.0, 2.0);
  const SurfaceLayout layout = layoutSurface(620, 920, settings);
  EXPECT_EQ(layout.width, 620);
  EXPECT_EQ(layout.height, 920);
}

TEST(SurfaceLayoutTest, MapsWindowPointsToSurfacePixelsClampedToEdges) {
  SurfaceSettings settings;
  settings.pixelRatio = 2;
  // At ratio 2 the 1458 layout pixels would need 2916 surface pixels; the cap of 2600 narrows the
  // display to 1300, running from x = 310 to 1610.
  const SurfaceLayout layout = layoutSurface(1920, 1080, settings);  // 2916 -> capped
  struct Case {
    double x, y, surfaceX, surfaceY;
  };
  const double left = layout.display.left;
  const double right = left + layout.display.width;
  // Points in the side bars or beyond the window land on the nearest edge: x = 0 gives 0, and
  // right + 50 gives the full width. Inside, the distance from the display's corner is multiplied
  // by 2, so y = 540 becomes 1080, half the height.
  for (const Case c : {Case{left, 0, 0, 0}, Case{0, 540, 0, layout.height / 2.0},
                       Case{right + 50, 2000, double(layout.width), double(layout.height)},
                       Case{(left + right) / 2, 1080, layout.width / 2.0, double(layout.height)}}) {
    const SurfacePoint p = layout.toSurfacePixels(c.x, c.y);
    EXPECT_DOUBLE_EQ(p.x, c.surfaceX) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(p.y, c.surfaceY) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace podem
