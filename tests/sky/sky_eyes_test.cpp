/*
 * Checks when the eyes show, where they sit and how they fade and blink. Showings begin at 40 s
 * and then every 47, last 4.5 s with both ends included, and are probed halfway, where the fade is
 * complete.
 */
#include "sky/sky_eyes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace podem {
namespace {

constexpr double kWidth = 620;
constexpr double kHeight = 920;

TEST(SkyEyes, WatchForFourAndAHalfSecondsEveryFortySeven) {
  for (double t : {0.0, 39.9, 44.6, 86.0}) EXPECT_FALSE(eyesAt(kWidth, kHeight, t)) << t;
  for (double t : {40.0, 42.25, 44.5, 87.5}) EXPECT_TRUE(eyesAt(kWidth, kHeight, t)) << t;
}

TEST(SkyEyes, SitNearACornerFadingInAndOut) {
  for (long long k = 0; k < 30; ++k) {
    const double start = 40 + 47.0 * static_cast<double>(k);
    const auto eyes = eyesAt(kWidth, kHeight, start + 2.25);
    ASSERT_TRUE(eyes.has_value());
    const double fx = eyes->x / kWidth;
    const double fy = eyes->y / kHeight;
    // Positions are kept to bands near either edge: 0.06 to 0.18 of the width is 37.2 to 111.6 px,
    // mirrored on the far side.
    EXPECT_TRUE((fx >= 0.06 && fx <= 0.18) || (fx >= 0.82 && fx <= 0.94)) << fx;
    EXPECT_TRUE((fy >= 0.08 && fy <= 0.26) || (fy >= 0.74 && fy <= 0.92)) << fy;
    EXPECT_GE(eyes->spacing, eyes->size * 2.6);
    EXPECT_LE(eyes->spacing, eyes->size * 3.4);
    EXPECT_LE(std::abs(eyes->tilt), 0.25);
    EXPECT_EQ(eyes->alpha, 1);
    EXPECT_EQ(eyesAt(kWidth, kHeight, start)->alpha, 0);
    EXPECT_EQ(eyesAt(kWidth, kHeight, start)->openness, 0);
    EXPECT_NEAR(eyesAt(kWidth, kHeight, start + 4.5)->alpha, 0, 1e-12);
  }
}

TEST(SkyEyes, OpennessStaysWithinRangeAndBlinks) {
  double lowest = 1;
  // Leaves out 0.9 s at either end, where fading could lower openness as well; the fine step is
  // there to catch a short blink.
  for (double since = 0.9; since <= 3.6; since += 0.01) {
    const auto eyes = eyesAt(kWidth, kHeight, 40 + since);
    EXPECT_GE(eyes->openness, 0);
    EXPECT_LE(eyes->openness, 1);
    lowest = std::min(lowest, eyes->openness);
  }
  EXPECT_LT(lowest, 0.4);  // at least one blink while fully faded in
}

}  // namespace
}  // namespace podem
