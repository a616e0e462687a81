/*
 * Checks the strength of the saucer signal around visits and the brightness of the roll bar. The
 * signal table is relative to a visit's start and is replayed for 25 visits through slotStart, so
 * jittered visits must share one envelope.
 */
#include "sky/saucer_signal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sky/sky_timetable.h"

namespace podem {
namespace {

struct SignalCase {
  double sinceVisit;  // seconds relative to the visit's start
  double signal;
};

class SaucerSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SaucerSignalTest, EnvelopeAroundEveryVisit) {
  for (long long k = 0; k < 25; ++k) {
    const double t = slotStart(kSaucerVisitEvent, k) + GetParam().sinceVisit;
    EXPECT_NEAR(saucerSignal(t), GetParam().signal, 1e-9) << k;
  }
}

// The signal climbs from 0 at -4 to 0.6 at the start, reaches 1 at 2.7 and ends at 11.5. The fall
// takes 4.48 s, so half is left at 11.5 - 2.24 = 9.26.
INSTANTIATE_TEST_SUITE_P(Table, SaucerSignalTest,
                         ::testing::Values(SignalCase{-5, 0}, SignalCase{-4, 0}, SignalCase{-2, 0.3},
                                           SignalCase{0, 0.6}, SignalCase{1.35, 0.8}, SignalCase{2.7, 1},
                                           SignalCase{5, 1}, SignalCase{7.0, 1},
                                           SignalCase{9 + 2.5 - 4.48 / 2, 0.5}, SignalCase{11.5, 0},
                                           SignalCase{12, 0}));

TEST(SaucerSignal, SilentBeforeTheFirstVisitAndBoundedEverywhere) {
  // The first visit begins at 51 and its signal 4 s earlier, at 47.
  for (double t = -10; t < 47; t += 0.5) EXPECT_EQ(saucerSignal(t), 0) << t;
  for (double t = 0; t < 3000; t += 0.1) {
    EXPECT_GE(saucerSignal(t), 0);
    EXPECT_LE(saucerSignal(t), 1);
  }
  EXPECT_EQ(saucerSignal(std::nan("")), 0);
}

TEST(RollBar, PeaksAsItCrossesAndRepeatsWithItsRate) {
  // The bar is centred at height v when 1.1 v + 0.09 t is a half.
  for (double v : {0.0, 0.25, 0.5, 0.9}) {
    // Rounding up keeps t positive: at v = 0.5, 0.55 is rounded to 1, and (1.5 - 0.55) / 0.09 is
    // about 10.56.
    const double t = (std::ceil(kRollBarPeriod * v) + 0.5 - kRollBarPeriod * v) / kRollBarRate;
    EXPECT_NEAR(rollBar(v, t), 1, 1e-9) << v;
    EXPECT_NEAR(rollBar(v, t + 1 / kRollBarRate), 1, 1e-9) << v;
    EXPECT_NEAR(rollBar(v, t + kRollBarWidth / kRollBarRate), std::exp(-1), 1e-9) << v;
    EXPECT_LT(rollBar(v, t + 0.5 / kRollBarRate), 1e-20) << v;
  }
}

}  // namespace
}  // namespace podem
