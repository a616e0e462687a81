/*
 * Samples the collapse animation at its start, partway and after it has settled, where the values
 * hold at their limits.
 */
#include "render/arena/collapse_curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

TEST(CollapseCurveTest, CurveOverTime) {
  CollapseCurve start = CollapseCurve::at(0);
  EXPECT_EQ(start.collapse, 0);
  EXPECT_EQ(start.shockLight, 1);
  CollapseCurve mid = CollapseCurve::at(0.31);
  EXPECT_NEAR(mid.collapse, 0.875, 1e-12);
  EXPECT_NEAR(mid.shock, 0.31 / 0.46, 1e-12);
  EXPECT_EQ(mid.score, 0);
  CollapseCurve late = CollapseCurve::at(2);
  EXPECT_DOUBLE_EQ(late.drain, 0.86);
  EXPECT_DOUBLE_EQ(late.dim, 0.3);
  EXPECT_DOUBLE_EQ(late.score, 1);
  EXPECT_EQ(late.shockLight, 0);
  // A time that is not a number must act like the start and not spread into the drawing.
  EXPECT_EQ(CollapseCurve::at(NAN).collapse, 0);
}

}  // namespace
}  // namespace podem
