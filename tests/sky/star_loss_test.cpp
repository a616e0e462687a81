/*
 * Checks the list of near stars taken by falls and by saucer visits. starLosses includes an event
 * once it has begun, with at set to the time it ends, and sorts by that end. A star is taken at
 * most once, so earlier choices narrow later ones and the list stops growing at 18. Expected
 * heights and end times are worked out here from baseHeightFraction and slotStart.
 */
#include "sky/star_loss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "sky/sky_star.h"
#include "sky/sky_timetable.h"

namespace podem {
namespace {

// Turns a key such as near:17 into 17; stoi throws when no number follows the colon.
int nearIndex(const std::string& key) {
  return std::stoi(key.substr(key.find(':') + 1));
}

bool sameLosses(const std::vector<StarLoss>& a, const std::vector<StarLoss>& b) {
  // Given both ends, equal also fails on different lengths. Times are compared exactly, as a
  // repeated calculation must give identical values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StarLoss& x, const StarLoss& y) {
    return x.at == y.at && x.kind == y.kind && x.index == y.index && x.key == y.key;
  });
}

TEST(StarLosses, NoneForNonPositiveOrNonFiniteTimes) {
  for (double t :
       {-5.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(starLosses(t).empty()) << t;
  }
  EXPECT_TRUE(starLosses(5.9).empty());
}

TEST(StarLosses, FirstFallTakesAnUpperNearStarEndingAtSevenAndAHalf) {
  // 6 is the very start of the first fall, so the loss is listed 1.5 s before it takes effect.
  const auto losses = starLosses(6);
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_EQ(losses[0].kind, StarLossKind::Fall);
  EXPECT_EQ(losses[0].index, 0);
  EXPECT_DOUBLE_EQ(losses[0].at, 7.5);
  EXPECT_LT(baseHeightFraction(kNearLayer, nearIndex(losses[0].key)), 0.62);
}

TEST(StarLosses, ListedInOrderOfEndingEachStarAtMostOnce) {
  for (double t : {60.0, 130.0, 400.0, 1000.0, 5000.0}) {
    const auto losses = starLosses(t);
    std::set<std::string> keys;
    for (std::size_t n = 0; n < losses.size(); ++n) {
      // insert returns false in second for a key seen before.
      EXPECT_TRUE(keys.insert(losses[n].key).second) << losses[n].key;
      if (n > 0) {
        EXPECT_LE(losses[n - 1].at, losses[n].at);
      }
      if (losses[n].kind == StarLossKind::Fall) {
        EXPECT_LT(baseHeightFraction(kNearLayer, nearIndex(losses[n].key)), 0.62);
        // Fall 3, for example, begins at 6 + 3 * 17 = 57 and ends at 58.5.
        EXPECT_DOUBLE_EQ(losses[n].at, 6 + 17.0 * static_cast<double>(losses[n].index) + 1.5);
      } else {
        EXPECT_DOUBLE_EQ(losses[n].at, slotStart(kSaucerVisitEvent, losses[n].index) + 9);
      }
    }
    EXPECT_LE(losses.size(), 18u);
  }
}

TEST(StarLosses, EventsBegunButNotEndedAreListed) {
  const double visit = slotStart(kSaucerVisitEvent, 0);
  const auto during = starLosses(visit + 1);
  const auto theft = std::find_if(during.begin(), during.end(),
                                  [](const StarLoss& l) { return l.kind == StarLossKind::Theft; });
  ASSERT_NE(theft, during.end());
  EXPECT_EQ(theft->index, 0);
  EXPECT_GT(theft->at, visit + 1);
}

TEST(StarLosses, OnceEveryNearStarIsTakenLaterEventsTakeNothing) {
  const auto full = starLosses(4000);
  ASSERT_EQ(full.size(), 18u);
  EXPECT_TRUE(sameLosses(full, starLosses(90000)));
  // About 59 billion falls have begun by then, so the result has to come without walking through
  // them all.
  EXPECT_TRUE(sameLosses(full, starLosses(1e12)));
}

TEST(StarLosses, FallsStopOnceEveryUpperStarIsTaken) {
  int upper = 0;
  for (int i = 0; i < kRunStarCount; ++i) upper += baseHeightFraction(kNearLayer, i) < 0.62 ? 1 : 0;
  const auto losses = starLosses(4000);
  const auto falls = std::count_if(losses.begin(), losses.end(),
                                   [](const StarLoss& l) { return l.kind == StarLossKind::Fall; });
  // At most rather than exactly, since visits draw on the same 18 stars.
  EXPECT_LE(falls, upper);
  const auto last = periodicBegun(4000, kFallingStarEvent);
  // 235 falls have begun by 4000 s, the last at 6 + 234 * 17 = 3984.
  EXPECT_LT(falls, last);  // many falls found nothing left to take
}

TEST(StarLosses, AnswerDoesNotDependOnEarlierCalls) {
  const std::vector<double> times{300, 7, 7000, 52, 61, 25, 300, 1, 130, 52};
  std::vector<std::vector<StarLoss>> scrambled;
  for (double t : times) scrambled.push_back(starLosses(t));
  for (std::size_t n = 0; n < times.size(); ++n) {
    // Another time is asked first, so a result wrongly kept from that call would show up as a
    // difference.
    starLosses(times[(n + 3) % times.size()]);
    EXPECT_TRUE(sameLosses(scrambled[n], starLosses(times[n]))) << times[n];
  }
}

TEST(StarLosses, AFallDuringAVisitSortsBeforeItsTheft) {
  bool seen = false;
  for (long long v = 0; v < 20 && !seen; ++v) {
    const double start = slotStart(kSaucerVisitEvent, v);
    const auto fall = periodicEvent(start + 9, kFallingStarEvent);
    if (!fall || start + 9 - fall->since <= start) continue;  // no fall begins inside the visit
    const auto losses = starLosses(start + 9);
    const auto theft = std::find_if(losses.begin(), losses.end(), [v](const StarLoss& l) {
      return l.kind == StarLossKind::Theft && l.index == v;
    });
    const auto falling = std::find_if(losses.begin(), losses.end(), [&](const StarLoss& l) {
      return l.kind == StarLossKind::Fall && l.index == fall->index;
    });
    // Either event may have found no star to take, in which case this visit says nothing about the
    // order.
    if (theft == losses.end() || falling == losses.end()) continue;
    // In the first visit, 51 to 60, the fall from 57 ends at 58.5 and so precedes the theft at 60.
    EXPECT_LT(falling - losses.begin(), theft - losses.begin());
    seen = true;
  }
  // Keeps the test from passing without a single comparison.
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace podem
