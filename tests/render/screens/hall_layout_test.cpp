/*
 * Checks where the hall card puts its rows, page pips and buttons, and that hits computed for the
 * same frame and row count find the buttons.
 */
#include "render/screens/hall_layout.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(HallLayout, RowsAreCentredInTheirBand) {
  const HallLayout one = HallLayout::compute(620, 920, 1, 1);
  // The band starts 104 units below the top and is 243 tall. A single row sits in its middle at
  // 225.5, while ten rows fill it from end to end, 243 / 9 = 27 apart.
  EXPECT_NEAR(one.rowY(1) - one.top, (104 + 243 / 2.0) * one.scale, 1e-9);
  const HallLayout ten = HallLayout::compute(620, 920, 1, 10);
  EXPECT_NEAR(ten.rowY(1) - ten.top, 104 * ten.scale, 1e-9);
  EXPECT_NEAR(ten.rowY(10) - ten.top, (104 + 243) * ten.scale, 1e-9);
  EXPECT_NEAR(one.scale, std::min(0.92 * 620 / 400, 1.6), 1e-12);
}

TEST(HallLayout, PipsAreCentred) {
  const HallLayout l = HallLayout::compute(620, 920, 1, 3);
  EXPECT_NEAR(l.pipX(0, 6) + l.pipX(5, 6), 2 * l.centerX, 1e-9);
  // With no pips the position falls back to the centre.
  EXPECT_NEAR(l.pipX(0, 0), l.centerX, 1e-9);
}

TEST(HallLayout, HitFindsBackPrevAndNext) {
  const HallLayout l = HallLayout::compute(620, 920, 1, 5);
  EXPECT_EQ(hallHit(l.backX, l.backY, 620, 920, 1, 5), HallControl::Back);
  EXPECT_EQ(hallHit(l.prevX, l.pagerY, 620, 920, 1, 5), HallControl::Prev);
  EXPECT_EQ(hallHit(l.nextX + l.buttonRadius * 0.99, l.pagerY, 620, 920, 1, 5), HallControl::Next);
  EXPECT_FALSE(hallHit(l.centerX, l.rowY(3), 620, 920, 1, 5).has_value());
  EXPECT_FALSE(hallHit(l.nextX + l.buttonRadius * 1.01, l.pagerY, 620, 920, 1, 5).has_value());
}

TEST(HallLayout, BackButtonStaysInsideNarrowFrames) {
  const HallLayout l = HallLayout::compute(200, 900, 1, 10);
  EXPECT_GE(l.backX - l.buttonRadius, 8 - 1e-9);
}

}  // namespace
}  // namespace podem
