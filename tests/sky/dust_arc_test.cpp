/*
 * Compares neighbouring dust arcs at one time, then the same arcs at two times to get their
 * turning rates. Radii depend on the outer radius and not on time.
 */
#include "sky/dust_arc.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(DustArcs, SixWideningFainterArcsAlternatingWarm) {
  const double outer = 152;
  const auto arcs = dustArcs(outer, 0);
  for (std::size_t j = 0; j < arcs.size(); ++j) {
    EXPECT_GT(arcs[j].radius, outer);
    EXPECT_EQ(arcs[j].warm, j % 2 == 1);
    EXPECT_GT(arcs[j].alpha, 0);
    EXPECT_GT(arcs[j].lineWidth, 0);
    if (j == 0) continue;
    // The spacing is a fixed share of the outer radius: 152 * 0.17 = 25.84 between neighbours.
    EXPECT_NEAR(arcs[j].radius - arcs[j - 1].radius, outer * 0.17, 1e-9);
    EXPECT_LT(arcs[j].alpha, arcs[j - 1].alpha);
    EXPECT_GT(arcs[j].length, arcs[j - 1].length);
    EXPECT_LT(arcs[j].lineWidth, arcs[j - 1].lineWidth);
  }
}

TEST(DustArcs, OuterArcsTurnFaster) {
  const auto a = dustArcs(100, 10);
  const auto b = dustArcs(100, 20);
  // Starting at zero also requires the innermost arc to turn forwards.
  double lastRate = 0;
  for (std::size_t j = 0; j < a.size(); ++j) {
    const double rate = (b[j].startAngle - a[j].startAngle) / 10;
    EXPECT_GT(rate, lastRate);
    lastRate = rate;
    EXPECT_EQ(a[j].radius, b[j].radius);
  }
}

}  // namespace
}  // namespace podem
