/*
 * Checks how the arena's lanes are scaled and centred in a surface, and how an angle on a lane
 * becomes a screen point.
 */
#include "render/shared/arena_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

TEST(ArenaLayoutTest, ScaleOnTheDefaultWindow) {
  const struct {
    std::vector<double> lanes;
    double scale;
  } cases[] = {{{64, 108, 152}, 1.574}, {{64, 108}, 2.051}};
  for (const auto& c : cases) {
    ArenaLayout layout = ArenaLayout::compute(620, 920, c.lanes);
    // The width limits the scale in this window: the height rule tested below would give 920 *
    // 0.34 / 152, about 2.058, for three lanes.
    EXPECT_NEAR(layout.scale, c.scale, 0.0005);
    EXPECT_DOUBLE_EQ(layout.centerX, 310);
    EXPECT_DOUBLE_EQ(layout.centerY, 0.53 * 920);
    ASSERT_EQ(layout.orbitRadii.size(), c.lanes.size());
    EXPECT_DOUBLE_EQ(layout.orbitRadii.back(), c.lanes.back() * layout.scale);
  }
}

TEST(ArenaLayoutTest, WideSurfaceIsHeightBound) {
  ArenaLayout layout = ArenaLayout::compute(1458, 1080, {64, 108, 152});
  EXPECT_DOUBLE_EQ(layout.scale, 1080 * 0.34 / 152);
}

TEST(ArenaLayoutTest, PointsGrowClockwise) {
  ArenaLayout layout = ArenaLayout::compute(620, 920, {64, 108, 152});
  // Screen y grows downwards, so a quarter turn lands below the centre.
  ScreenPoint below = layout.at(M_PI / 2, 64);
  EXPECT_NEAR(below.x, layout.centerX, 1e-9);
  EXPECT_NEAR(below.y, layout.centerY + 64 * layout.scale, 1e-9);
}

}  // namespace
}  // namespace podem
