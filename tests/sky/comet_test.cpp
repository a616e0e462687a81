/*
 * Checks comets as a pure function of surface size and time. A crossing starts at 13 s and every
 * 23 s after that, and lasts 2.4 s; outside it the list is empty, so the tests that call front()
 * must pick times within a crossing.
 */
#include "sky/comet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace podem {
namespace {

constexpr double kWidth = 620;
constexpr double kHeight = 920;

TEST(Comets, OneCrossesForTwoPointFourSecondsEveryTwentyThree) {
  for (double t : {0.0, 12.9, 15.41, 35.0}) EXPECT_TRUE(cometsAt(kWidth, kHeight, t).empty()) << t;
  for (double t : {13.0, 14.2, 15.39, 36.0, 13 + 23.0 * 40}) {
    EXPECT_EQ(cometsAt(kWidth, kHeight, t).size(), 1u) << t;
  }
}

TEST(Comets, HeadingFollowsTheHead) {
  // Stopping near 2.3 s keeps the second sample, 0.01 s later, inside the 2.4 s crossing.
  for (double since = 0.1; since < 2.3; since += 0.2) {
    const Comet now = cometsAt(kWidth, kHeight, 13 + since).front();
    const Comet next = cometsAt(kWidth, kHeight, 13 + since + 0.01).front();
    const double moved = std::atan2(next.y - now.y, next.x - now.x);
    // The remainder wraps the difference into -pi to pi, so two nearly equal angles on either side
    // of the wrap do not look a full turn apart.
    EXPECT_NEAR(std::remainder(moved - now.heading, 2 * std::numbers::pi), 0, 0.05) << since;
  }
}

TEST(Comets, StartAndEndOffTheSurfaceBrightestMidway) {
  const Comet start = cometsAt(kWidth, kHeight, 13).front();
  const Comet middle = cometsAt(kWidth, kHeight, 14.2).front();
  const Comet end = cometsAt(kWidth, kHeight, 13 + 2.4 - 1e-9).front();
  const double cx = kWidth / 2;
  const double cy = kHeight / 2;
  // A point farther from the centre than half the diagonal, about 555 here, is outside the surface
  // whatever direction the comet takes.
  const double halfDiagonal = std::hypot(kWidth, kHeight) / 2;
  EXPECT_GT(std::hypot(start.x - cx, start.y - cy), halfDiagonal);
  EXPECT_GT(std::hypot(end.x - cx, end.y - cy), halfDiagonal);
  EXPECT_NEAR(start.alpha, 0, 1e-6);
  EXPECT_DOUBLE_EQ(middle.alpha, 1);
  EXPECT_GE(middle.radius, 3.4);
  EXPECT_LE(middle.radius, 5.2);
  EXPECT_GE(middle.tailLength, 0.16 * kWidth);
  EXPECT_LE(middle.tailLength, 0.26 * kWidth);
}

TEST(Comets, TrailShrinksAndFadesBehindTheHead) {
  const Comet comet = cometsAt(kWidth, kHeight, 14.5).front();
  // Starting from the head's own values makes the first dot prove itself smaller and fainter than
  // the head too.
  double lastRadius = comet.radius;
  double lastAlpha = comet.alpha;
  for (const CometDot& dot : comet.trail) {
    EXPECT_LT(dot.radius, lastRadius);
    EXPECT_LT(dot.alpha, lastAlpha);
    EXPECT_GE(dot.radius, 0);
    EXPECT_GE(dot.alpha, 0);
    lastRadius = dot.radius;
    lastAlpha = dot.alpha;
  }
  EXPECT_NEAR(comet.trail.back().alpha, 0, 1e-12);
}

}  // namespace
}  // namespace podem
