/*
 * Checks how the text rows and effect rings laid out for one orbit radius scale, and which rows
 * drop out as that radius shrinks. A test builds the layout from the radius alone, then reads rows
 * or ring slots from it.
 */
#include "render/hud/hud_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

TEST(HudLayoutTest, SmallOrbitsDropLabelsThenBest) {
  // The cases bracket two limits: labels need a radius of at least 80, and the best line goes
  // somewhere between 78.3 and 78.
  const struct {
    double radius;
    bool labels;
    bool best;
  } cases[] = {{100, true, true},   {80, true, true},   {79.9, false, true},
               {78.3, false, true}, {78, false, false}, {0, false, false}};
  for (const auto& c : cases) {
    HudLayout layout = HudLayout::forRadius(c.radius);
    EXPECT_EQ(layout.showLabels, c.labels) << c.radius;
    EXPECT_EQ(layout.showBest, c.best) << c.radius;
  }
}

TEST(HudLayoutTest, RowsInOrderWithChordWidths) {
  HudLayout layout = HudLayout::forRadius(100);
  auto rows = layout.rows(true, true, true);
  ASSERT_EQ(rows.size(), 5u);
  const char* order[] = {"reverse", "graze", "score", "best", "fire"};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].name, order[i]);
  // A row is as wide as the chord at its edge farther from the centre. Here that is 15 off centre
  // in a circle of 76, so about 149.
  EXPECT_NEAR(rows[2].maxWidth, 2 * std::sqrt(76.0 * 76.0 - 15.0 * 15.0), 1e-9);
  EXPECT_NEAR(rows[0].offset, -44, 1e-9);
  EXPECT_EQ(layout.rows(false, false, false).size(), 2u);
}

TEST(HudLayoutTest, RingSlotsKeepTheirPlace) {
  HudLayout layout = HudLayout::forRadius(100);
  EXPECT_NEAR(layout.ringRadius(0), 96.8, 1e-9);
  // Four slots further in is 18 less, or 4.5 a slot at radius 100.
  EXPECT_NEAR(layout.ringRadius(4), 78.8, 1e-9);
  EXPECT_DOUBLE_EQ(layout.ringWidth(), 3.2);
  // Scaling alone would give 0.32 here, so the width has a floor of 1.
  EXPECT_DOUBLE_EQ(HudLayout::forRadius(10).ringWidth(), 1.0);
}

}  // namespace
}  // namespace podem
