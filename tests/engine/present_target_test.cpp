/*
 * Takes a computed surface layout and finds the rectangle, in drawable pixels, where the surface
 * is shown centred in the window.
 */
#include "engine/present_target.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(PresentTargetTest, LetterboxInDrawablePixels) {
  struct Case {
    double clientWidth, clientHeight;
    int drawableWidth, drawableHeight;
    int left, top, width, height;
  };
  for (const Case c :
       {Case{620, 920, 620, 920, 0, 0, 620, 920}, Case{1920, 1080, 1920, 1080, 231, 0, 1458, 1080},
        Case{320, 1000, 320, 1000, 0, 145, 320, 711},
        // the 2600 cap: 2600 x 2160 shown at 1300 x 1080 layout pixels
        Case{1920, 1080, 3840, 2160, 620, 0, 2600, 2160}}) {
    SurfaceSettings settings;
    // The ratio ties both pixel grids together: 3840 / 1920 = 2 in the last case, where the capped
    // width of 2600 leaves (3840 - 2600) / 2 = 620 on the left. The tall window leaves (1000 -
    // 711) / 2 = 144.5, rounded to 145.
    settings.pixelRatio = c.drawableWidth / c.clientWidth;
    const SurfaceLayout layout = layoutSurface(c.clientWidth, c.clientHeight, settings);
    const PresentTarget t =
        PresentTarget::fromLayout(layout, c.clientWidth, c.drawableWidth, c.drawableHeight);
    EXPECT_EQ(t.left, c.left) << c.clientWidth << "x" << c.clientHeight;
    EXPECT_EQ(t.top, c.top) << c.clientWidth << "x" << c.clientHeight;
    EXPECT_EQ(t.width, c.width) << c.clientWidth << "x" << c.clientHeight;
    EXPECT_EQ(t.height, c.height) << c.clientWidth << "x" << c.clientHeight;
  }
}

}  // namespace
}  // namespace podem
