/*
 * Checks the decorative arcs on each orbit: how many there are, the ranges of their length, width
 * and alpha, and their turning with time and direction. Arcs are compared by index between builds,
 * so the same orbit must give the same arcs whatever the time.
 */
#include "render/arena/orbit_arc_set.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

TEST(OrbitArcSetTest, ArcCountsGrowOutward) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(OrbitArcSet::build(i, 100, 0, 1).arcs.size(), 5 + i);
}

TEST(OrbitArcSetTest, ArcsStayInTheirRangesAndTurnWithTheArena) {
  OrbitArcSet still = OrbitArcSet::build(1, 170, 0, 1);
  OrbitArcSet forward = OrbitArcSet::build(1, 170, 2, 1);
  OrbitArcSet backward = OrbitArcSet::build(1, 170, 2, -1);
  // Two seconds at 0.16 * 0.6875 = 0.11 rad/s, so 0.22 rad.
  double step = 2 * 0.16 * 0.6875;
  for (std::size_t j = 0; j < still.arcs.size(); ++j) {
    const OrbitArc& arc = still.arcs[j];
    EXPECT_GE(arc.start, 0);
    EXPECT_LT(arc.start, 2 * M_PI);
    EXPECT_GE(arc.end - arc.start, 0.28);
    EXPECT_LE(arc.end - arc.start, 0.72);
    EXPECT_GE(arc.alpha, 0.08);
    EXPECT_LE(arc.alpha, 0.34);
    EXPECT_GE(arc.width, 1);
    EXPECT_LE(arc.width, 2.8);
    // Starts are wrapped into one turn, so a plain difference can be off by 2π. An arc moving from
    // 6.2 to 6.42 is stored as 0.137, and remainder turns the difference of -6.063 back into 0.22.
    double ahead = std::remainder(forward.arcs[j].start - arc.start, 2 * M_PI);
    double behind = std::remainder(backward.arcs[j].start - arc.start, 2 * M_PI);
    EXPECT_NEAR(ahead, step, 1e-9);
    EXPECT_NEAR(behind, -step, 1e-9);
  }
}

}  // namespace
}  // namespace podem
