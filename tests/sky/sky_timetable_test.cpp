/*
 * Checks the clock arithmetic behind the sky events, of which two kinds are tested. Periodic
 * events repeat at a fixed interval, and periodicEvent reports the latest one begun. Jittered
 * events shift from their regular places, so slotStart gives the start of slot k, slotsBegun
 * counts the starts so far and nearestSlot finds the closest one, begun or not.
 */
#include "sky/sky_timetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace podem {
namespace {

struct PeriodicCase {
  const char* name;
  PeriodicEvent event;
  double t;
  // When this is false, index and since are not compared.
  bool exists;
  long long index;
  double since;
};

class PeriodicEventTest : public ::testing::TestWithParam<PeriodicCase> {};

TEST_P(PeriodicEventTest, FindsTheLatestOccurrence) {
  const PeriodicCase& c = GetParam();
  const auto occurrence = periodicEvent(c.t, c.event);
  ASSERT_EQ(occurrence.has_value(), c.exists);
  if (!c.exists) return;
  EXPECT_EQ(occurrence->index, c.index);
  EXPECT_NEAR(occurrence->since, c.since, 1e-9);
  // Indices start at 0, so the count begun is one more than the latest index.
  EXPECT_EQ(periodicBegun(c.t, c.event), c.index + 1);
}

// Falls begin at 6 + 17k and rings at 3 + 6k, so 23.25 is 0.25 s into fall 1 and 15 is the start
// of ring 2.
INSTANTIATE_TEST_SUITE_P(
    Table, PeriodicEventTest,
    ::testing::Values(PeriodicCase{"fallBeforeFirst", kFallingStarEvent, 5.999, false, 0, 0},
                      PeriodicCase{"fallAtFirst", kFallingStarEvent, 6, true, 0, 0},
                      PeriodicCase{"fallEnds", kFallingStarEvent, 7.5, true, 0, 1.5},
                      PeriodicCase{"secondFall", kFallingStarEvent, 23.25, true, 1, 0.25},
                      PeriodicCase{"auroraMiddle", kAuroraEvent, 27.5, true, 0, 6.5},
                      PeriodicCase{"haloThird", kHaloRingEvent, 15, true, 2, 0},
                      PeriodicCase{"cometSecond", kCometEvent, 37, true, 1, 1},
                      PeriodicCase{"eyesBefore", kEyesEvent, 39, false, 0, 0},
                      PeriodicCase{"negative", kHaloRingEvent, -1, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeriodicEvent, NothingForNonFiniteTimes) {
  // Neither value has an occurrence index, and converting it to an integer is undefined in C++.
  for (double t : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(periodicEvent(t, kFallingStarEvent).has_value());
    EXPECT_EQ(periodicBegun(t, kFallingStarEvent), 0);
  }
}

TEST(SaucerTimetable, FirstVisitBeginsAtFiftyOneSeconds) {
  EXPECT_DOUBLE_EQ(slotStart(kSaucerVisitEvent, 0), 51);
  EXPECT_EQ(slotsBegun(50.999, kSaucerVisitEvent), 0);
  EXPECT_EQ(slotsBegun(51, kSaucerVisitEvent), 1);
  const auto slot = nearestSlot(51, kSaucerVisitEvent);
  ASSERT_TRUE(slot.has_value());
  EXPECT_EQ(slot->index, 0);
  EXPECT_DOUBLE_EQ(slot->since, 0);
}

TEST(JitteredEvents, StayWithinTheirJitterAndNeverCloserThanTheMinimumGap) {
  for (const JitteredEvent& event : {kSaucerVisitEvent, kFogBankEvent}) {
    const double reach = event.jitter * event.spacing;
    // Neighbouring starts can move towards each other by the full jitter, hence twice. For visits
    // 24.4 s remain, more than the 9 s a visit lasts, so visits cannot overlap.
    const double minimumGap = event.spacing - 2 * reach;
    for (long long k = 0; k < 3000; ++k) {
      const double due = event.base + static_cast<double>(k) * event.spacing;
      EXPECT_LE(std::abs(slotStart(event, k) - due), reach + 1e-9) << event.keyPrefix << k;
      EXPECT_GE(slotStart(event, k + 1) - slotStart(event, k), minimumGap - 1e-9) << event.keyPrefix << k;
    }
  }
  EXPECT_NEAR(kSaucerVisitEvent.spacing - 2 * kSaucerVisitEvent.jitter * kSaucerVisitEvent.spacing, 24.4,
              1e-9);
}

TEST(JitteredEvents, NearestSlotIsTheNearestOfAllStarts) {
  for (const JitteredEvent& event : {kSaucerVisitEvent, kFogBankEvent}) {
    for (double t = -20; t < 4000; t += 0.37) {
      const auto slot = nearestSlot(t, event);
      ASSERT_TRUE(slot.has_value()) << t;
      double best = std::numeric_limits<double>::infinity();
      // Brute force over the first 100 starts, which have to reach far enough past the tested
      // times for the comparison to hold.
      for (long long k = 0; k < 100; ++k) best = std::min(best, std::abs(t - slotStart(event, k)));
      // The nearest start may lie ahead, which makes since negative: at t = -20 the first visit at
      // 51 gives -71.
      EXPECT_DOUBLE_EQ(std::abs(slot->since), best) << t;
      EXPECT_DOUBLE_EQ(slot->since, t - slotStart(event, slot->index));
    }
  }
}

TEST(JitteredEvents, CountsOccurrencesBegun) {
  for (long long k = 0; k < 50; ++k) {
    const double start = slotStart(kSaucerVisitEvent, k);
    EXPECT_EQ(slotsBegun(start - 0.01, kSaucerVisitEvent), k);
    EXPECT_EQ(slotsBegun(start, kSaucerVisitEvent), k + 1);
    // 20 s is less than the smallest gap of 24.4, so the next visit cannot have begun.
    EXPECT_EQ(slotsBegun(start + 20, kSaucerVisitEvent), k + 1);
  }
}

TEST(JitteredEvents, NothingFarBeforeTheBaseOrForNonFiniteTimes) {
  EXPECT_FALSE(nearestSlot(-1000, kSaucerVisitEvent).has_value());
  EXPECT_FALSE(nearestSlot(std::numeric_limits<double>::quiet_NaN(), kFogBankEvent).has_value());
  EXPECT_EQ(slotsBegun(-1000, kSaucerVisitEvent), 0);
}

}  // namespace
}  // namespace podem
