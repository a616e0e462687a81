#include "audio/static_presence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sky/saucer.h"
#include "sky/saucer_signal.h"

namespace podem {
namespace {

double firstVisit() {
  double t = 0;
  while (!activeVisit(t)) t += 0.05;
  return t;
}

TEST(StaticPresenceTest, FollowsTheSignalBetweenFiftyFiveAndOneHundredPercent) {
  const double visit = firstVisit();
  double lowest = 1;
  double highest = 0;
  for (double t = visit - 10; t < visit + 20; t += 0.01) {
    const double presence = staticPresence(t, true, true);
    const double signal = saucerSignal(t);
    EXPECT_GE(presence, 0.55 * signal - 1e-12) << t;
    EXPECT_LE(presence, signal + 1e-12) << t;
    if (signal == 1) {
      lowest = std::min(lowest, presence);
      highest = std::max(highest, presence);
    }
  }
  EXPECT_NEAR(lowest, 0.55, 0.01);
  EXPECT_EQ(staticPresence(visit - 10, true, true), 0.0);  // no signal away from a visit
}

TEST(StaticPresenceTest, PulsePeaksWhenTheRollBarCrossesTheMiddle) {
  // The bar is at the middle when 0.55 + 0.09 t is a whole number plus one half.
  // The signal lasts 15.5 s around a visit, longer than the bar's 11.1 s round.
  const double from = firstVisit() - 4;
  double t = (std::ceil(0.55 + 0.09 * from) - 0.05) / 0.09;
  if (saucerSignal(t) == 0) t += 1 / 0.09;
  ASSERT_GT(saucerSignal(t), 0.0);
  EXPECT_NEAR(staticPresence(t, true, true), saucerSignal(t), 1e-9);
  EXPECT_LT(staticPresence(t + 2, true, true), saucerSignal(t + 2));
}

TEST(StaticPresenceTest, SilentWithoutTheCrtOrTheSaucers) {
  const double visit = firstVisit() + 4;
  ASSERT_GT(staticPresence(visit, true, true), 0.0);
  EXPECT_EQ(staticPresence(visit, false, true), 0.0);
  EXPECT_EQ(staticPresence(visit, true, false), 0.0);
  EXPECT_EQ(staticPresence(visit, false, false), 0.0);
}

}  // namespace
}  // namespace podem
