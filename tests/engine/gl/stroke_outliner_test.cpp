// The stroke outline's shape: its non-zero area for straight strokes, caps, dashes and joins.
#include "engine/gl/stroke_outliner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace podem {
namespace {

// Non-zero area of polygons, by sampling a fine grid (exact enough for these shapes).
double filledArea(const std::vector<Polygon>& polygons, double x0, double y0, double x1, double y1) {
  // Samples sit at the centres of cells 0.05 wide, so each one inside adds 0.0025 to the area.
  constexpr double kStep = 0.05;
  double area = 0;
  for (double y = y0 + kStep / 2; y < y1; y += kStep) {
    for (double x = x0 + kStep / 2; x < x1; x += kStep) {
      int winding = 0;
      for (const Polygon& p : polygons) {
        for (std::size_t i = 0; i < p.size(); ++i) {
          const PathPoint& a = p[i];
          const PathPoint& b = p[(i + 1) % p.size()];
          // Counting an endpoint level with the sample on one side only makes a corner shared by
          // two edges count once. It also skips horizontal edges, which would divide by zero
          // below.
          if ((a.y <= y) != (b.y <= y)) {
            const double cross = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            // Only crossings to the right of the sample count, signed by the edge's direction, so
            // overlapping pieces wound the same way still fill their area once.
            if (cross > x) winding += b.y > a.y ? 1 : -1;
          }
        }
      }
      if (winding != 0) area += kStep * kStep;
    }
  }
  return area;
}

struct CapCase {
  LineCap cap;
  double area;  // of a 10-long, 4-wide stroke
};

class StrokeCapTest : public testing::TestWithParam<CapCase> {};

TEST_P(StrokeCapTest, StraightStrokeCoversItsRectangleAndCaps) {
  StrokeStyle style;
  style.width = 4;
  style.cap = GetParam().cap;
  style.tolerance = 0.005;  // round caps close to true circles
  std::vector<Polygon> out;
  StrokeOutliner(style).outline({{0, 0}, {10, 0}}, false, out);
  EXPECT_NEAR(filledArea(out, -5, -5, 15, 5), GetParam().area, 0.3);
}

// Square caps add half the width at both ends, 4 * (10 + 2 + 2) = 56; round caps add two half
// discs of radius 2, together 4 pi.
INSTANTIATE_TEST_SUITE_P(Caps, StrokeCapTest,
                         testing::Values(CapCase{LineCap::Butt, 40}, CapCase{LineCap::Square, 56},
                                         CapCase{LineCap::Round, 40 + 4 * std::numbers::pi}));

TEST(StrokeOutlinerTest, DashesCoverTheirShareOfTheLine) {
  StrokeStyle style;
  style.width = 2;
  style.dash = {3, 2};
  style.dashOffset = 1;
  std::vector<Polygon> out;
  StrokeOutliner(style).outline({{0, 0}, {20, 0}}, false, out);
  // From offset 1: dashes [0,2), [4,7), [9,12), [14,17), [19,20) — 12 units on.
  EXPECT_EQ(out.size(), 5u);
  // 12 units of dash at width 2 give an area of 24.
  EXPECT_NEAR(filledArea(out, -2, -2, 22, 2), 24, 0.3);
}

TEST(StrokeOutlinerTest, ClosedSquareIsAFrameWithMiteredCorners) {
  StrokeStyle style;
  style.width = 2;
  std::vector<Polygon> out;
  StrokeOutliner(style).outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, out);
  // The stroke reaches 1 to either side of the path: a 12 by 12 outside with full corners, less an
  // 8 by 8 hole.
  EXPECT_NEAR(filledArea(out, -3, -3, 13, 13), 12 * 12 - 8 * 8, 0.3);
}

TEST(StrokeOutlinerTest, SharpTurnPastTheMiterLimitIsBevelled) {
  StrokeStyle style;
  style.width = 2;
  style.miterLimit = 2;
  std::vector<Polygon> mitered;
  std::vector<Polygon> bevelled;
  // The path doubles back at about 0.05 radians, which makes the miter ratio about 40: over the
  // limit of 2, under the 1000 used next. That spike ends near x = 60, so the sampled area has to
  // reach to 70.
  StrokeOutliner(style).outline({{0, 0}, {20, 0}, {0, 1}}, false, bevelled);
  style.miterLimit = 1000;
  StrokeOutliner(style).outline({{0, 0}, {20, 0}, {0, 1}}, false, mitered);
  EXPECT_GT(filledArea(mitered, -5, -5, 70, 6), filledArea(bevelled, -5, -5, 70, 6) + 5);
}

TEST(StrokeOutlinerTest, ZeroLengthStrokeIsADotOnlyWithRoundOrSquareCaps) {
  StrokeStyle style;
  style.width = 2;
  std::vector<Polygon> butt;
  StrokeOutliner(style).outline({{5, 5}, {5, 5}}, false, butt);
  EXPECT_TRUE(butt.empty());
  style.cap = LineCap::Square;
  std::vector<Polygon> square;
  StrokeOutliner(style).outline({{5, 5}, {5, 5}}, false, square);
  // With no length, the two square caps leave a 2 by 2 square around the point.
  EXPECT_NEAR(filledArea(square, 0, 0, 10, 10), 4, 0.2);
}

TEST(StrokeOutlinerTest, DashFinerThanThePathAllowsIsDrawnSolid) {
  StrokeStyle style;
  style.width = 1;
  // Ten units would need some five billion dashes; a single polygon shows that the line was not
  // split.
  style.dash = {1e-9, 1e-9};
  std::vector<Polygon> out;
  StrokeOutliner(style).outline({{0, 0}, {10, 0}}, false, out);
  EXPECT_EQ(out.size(), 1u);
}

}  // namespace
}  // namespace podem
