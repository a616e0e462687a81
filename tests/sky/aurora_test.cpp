/*
 * Pins the aurora timetable: the first runs from 21 s to 34 s, peaks at 27.5 s, and the next
 * starts 76 s later at 97 s. Presence and seed are functions of time alone, so no state is carried
 * between calls.
 */
#include "sky/aurora.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

struct PresenceCase {
  double t;
  double presence;
};

class AuroraPresenceTest : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(AuroraPresenceTest, RisesAndFallsOverEachAurora) {
  EXPECT_NEAR(auroraPresence(GetParam().t), GetParam().presence, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, AuroraPresenceTest,
                         ::testing::Values(PresenceCase{-3, 0}, PresenceCase{0, 0}, PresenceCase{20.9, 0},
                                           PresenceCase{21, 0}, PresenceCase{27.5, 1}, PresenceCase{34, 0},
                                           PresenceCase{50, 0}, PresenceCase{97 + 6.5, 1},
                                           PresenceCase{97 + 13.5, 0}));

TEST(AuroraPresence, StaysWithinZeroAndOneAndIsSymmetric) {
  for (double since = 0; since <= 13; since += 0.25) {
    const double p = auroraPresence(21 + since);
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 1);
    // Mirrors each moment about the midpoint: 2 s after the start must match 11 s after it.
    EXPECT_NEAR(p, auroraPresence(21 + 13 - since), 1e-9);
  }
}

TEST(AuroraSeed, FixedPerAuroraAndWithinRange) {
  // Times before the first aurora already share its seed; the value changes only when the next one
  // starts at 97 s.
  EXPECT_EQ(auroraSeed(0), auroraSeed(25));
  EXPECT_EQ(auroraSeed(21), auroraSeed(96.9));
  EXPECT_NE(auroraSeed(21), auroraSeed(97));
  // Steps of 76 s match the repeat period, so each sample falls in a different cycle.
  for (double t = 0; t < 2000; t += 76) {
    EXPECT_GE(auroraSeed(t), 0);
    EXPECT_LT(auroraSeed(t), 40);
  }
}

}  // namespace
}  // namespace podem
