/*
 * Checks how the guide arranges its entries in rows, and that key steps and pointer hits agree
 * with that arrangement. The row split depends on the frame's shape, so a step takes the frame
 * size as well and can end on different entries in different frames. Hits are probed at positions
 * read from a computed layout, first in the clear and then where two targets overlap.
 */
#include "render/screens/guide_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

TEST(GuideLayout, RowsByOrientation) {
  EXPECT_EQ(GuideLayout::compute(1458, 1080, 1).rowCounts, (std::vector<int>{5, 4, 4}));
  EXPECT_EQ(GuideLayout::compute(620, 920, 1).rowCounts, (std::vector<int>{3, 3, 3, 2, 2}));
  EXPECT_EQ(GuideLayout::compute(620, 920, 1).cells.size(), 13u);
}

TEST(GuideLayout, ScaleOnThePortraitFrameAndItsCap) {
  EXPECT_NEAR(GuideLayout::compute(620, 920, 1).scale, 1.277, 5e-4);
  for (double p : {0.5, 1.0, 2.0}) EXPECT_LE(GuideLayout::compute(8000, 8000, p).scale, 1.8 * p + 1e-12);
  EXPECT_NEAR(GuideLayout::compute(8000, 8000, 1).scale, 1.8, 1e-12);
}

struct StepCase {
  const char* chosen;
  int dx;
  int dy;
  double width;
  double height;
  const char* expected;
};

class GuideStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(GuideStep, WalksAndWraps) {
  const auto& c = GetParam();
  EXPECT_EQ(guideStep(c.chosen, c.dx, c.dy, c.width, c.height, 1), c.expected);
}

// Hazard comes first and resonance last, so the first two cases wrap sideways. Going up from
// hazard wraps to the bottom row, which begins at a different entry in rows of 5, 4, 4 than in
// rows of 3, 3, 3, 2, 2.
INSTANTIATE_TEST_SUITE_P(Keys, GuideStep,
                         ::testing::Values(StepCase{"resonance", 1, 0, 620, 920, "hazard"},
                                           StepCase{"hazard", -1, 0, 620, 920, "resonance"},
                                           StepCase{"hazard", 0, -1, 1458, 1080, "teleport"},
                                           StepCase{"hazard", 0, -1, 620, 920, "reverse"},
                                           StepCase{"hazard", 0, 1, 1458, 1080, "bolt"},
                                           StepCase{"bonus", 0, 1, 620, 920, "fire"}));

TEST(GuideLayout, HitFindsCellsAndBack) {
  const GuideLayout l = GuideLayout::compute(620, 920, 1);
  for (const auto& cell : l.cells) {
    EXPECT_EQ(guideHit(cell.x, cell.y, 620, 920, 1), (GuideTarget{GuideControl::Entry, cell.id}));
  }
  EXPECT_EQ(guideHit(l.backX, l.backY, 620, 920, 1), kGuideBack);
  EXPECT_FALSE(guideHit(2, 915, 620, 920, 1).has_value());
  const GuideCell& first = l.cells.front();
  EXPECT_EQ(guideHit(first.hitLeft, first.hitTop, 620, 920, 1),
            (GuideTarget{GuideControl::Entry, "hazard"}));  // edges count
}

TEST(GuideLayout, BackWinsOverAnOverlappingCell) {
  const double w = 400, h = 300, p = 3;
  const GuideLayout l = GuideLayout::compute(w, h, p);
  const GuideCell& first = l.cells.front();
  // Picks a point inside both the back circle and the first cell. The ASSERTs below stop the test
  // if a layout change ends that overlap, since the final check would then prove nothing.
  const double x = std::max(l.backX, first.hitLeft + 1);
  const double y = first.hitTop + 1;
  ASSERT_LE(std::hypot(x - l.backX, y - l.backY), l.backRadius);
  ASSERT_TRUE(x >= first.hitLeft && x <= first.hitRight);
  EXPECT_EQ(guideHit(x, y, w, h, p), kGuideBack);
}

}  // namespace
}  // namespace podem
