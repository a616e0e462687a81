/*
 * Checks the tally of near stars: how many are left at a given time once restores are counted in.
 * Losses are ordered by when they take effect, and skyCount cancels the earliest of them, one for
 * each restore, leaving the rest as missing. Most tests evaluate at times from lossTime, so a
 * known number of stars is gone.
 */
#include "sky/sky_count.h"

#include <gtest/gtest.h>

#include "sky/star_loss.h"

namespace podem {
namespace {

// The sky time at which the n-th star (from 1) is really gone.
double lossTime(std::size_t n) {
  // 4000 s is late enough for all 18 losses. A number outside 1 to 18 makes at() throw; 0 wraps
  // round to a huge index.
  return starLosses(4000).at(n - 1).at;
}

TEST(SkyCount, FirstFallingStarLeavesSeventeenAlive) {
  // The fall is under way from 6 s, but its star counts as alive until the fall ends at 7.5.
  const SkyCount before = skyCount(7.4999, 0);
  EXPECT_EQ(before.alive, 18);
  EXPECT_TRUE(before.lost.empty());
  const SkyCount after = skyCount(7.5, 0);
  EXPECT_EQ(after.alive, 17);
  EXPECT_EQ(after.total, 18);
  ASSERT_EQ(after.lost.size(), 1u);
  EXPECT_EQ(after.missing, after.lost);
  EXPECT_TRUE(after.isMissing(after.lost[0]));
  EXPECT_FALSE(after.isMissing("near:99"));
}

struct RestoreCase {
  const char* name;
  std::size_t losses;  // evaluate just after this many stars are gone
  int restored;
  int alive;
  std::size_t firstMissing;  // index in lost of the first missing key
};

class SkyCountRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(SkyCountRestoreTest, RestoresCancelTheEarliestLosses) {
  const RestoreCase& c = GetParam();
  const SkyCount count = skyCount(lossTime(c.losses), c.restored);
  ASSERT_EQ(count.lost.size(), c.losses);
  EXPECT_EQ(count.alive, c.alive);
  const std::vector<std::string> expected(count.lost.begin() + static_cast<long>(c.firstMissing),
                                          count.lost.end());
  EXPECT_EQ(count.missing, expected);
}

// Alive is 18 - losses + restores, at most 18, with negative restores taken as 0: 4 losses and 2
// restores leave 16, and lost[2] is the first still missing. Extra restores wait: with 3 of them
// the third loss is cancelled at once, and the fourth leaves 17.
INSTANTIATE_TEST_SUITE_P(Table, SkyCountRestoreTest,
                         ::testing::Values(RestoreCase{"noRestore", 4, 0, 14, 0},
                                           RestoreCase{"oneRestore", 4, 1, 15, 1},
                                           RestoreCase{"twoRestores", 4, 2, 16, 2},
                                           RestoreCase{"negativeCountsAsNone", 4, -3, 14, 0},
                                           RestoreCase{"surplusBeforeTheThirdLoss", 2, 3, 18, 2},
                                           RestoreCase{"surplusCoversTheThirdLoss", 3, 3, 18, 3},
                                           RestoreCase{"surplusUsedUp", 4, 3, 17, 3},
                                           RestoreCase{"emptySky", 18, 0, 0, 0},
                                           RestoreCase{"emptySkySaved", 18, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkyCount, ReturningStarIsTheLossAtTheRestoreIndex) {
  const SkyCount count = skyCount(lossTime(3), 1);
  const auto restoring = [&](int index) {
    return count.returningKey(starRestoreView(StarRestore{index, Lane::Outer, 0, 10}, 10.5));
  };
  // The index is looked up in lost, not missing, so 0 finds a star that the single restore has
  // already cancelled.
  EXPECT_EQ(restoring(0), count.lost[0]);
  EXPECT_EQ(restoring(2), count.lost[2]);
  EXPECT_FALSE(restoring(3));  // a surplus restore has nothing to bring back yet
  EXPECT_FALSE(restoring(-1));
  EXPECT_FALSE(count.returningKey(std::nullopt));
}

TEST(SkyCount, EighteenLossesEmptyTheSky) {
  const double last = lossTime(18);
  EXPECT_EQ(skyCount(last - 1e-6, 0).alive, 1);
  EXPECT_EQ(skyCount(last, 0).alive, 0);
  EXPECT_EQ(skyCount(last * 10, 0).alive, 0);
}

TEST(SkyCount, LostOnlyGrowsAsTimePasses) {
  SkyCount previous = skyCount(0, 0);
  for (double t = 0; t < 1500; t += 0.5) {
    const SkyCount now = skyCount(t, 0);
    ASSERT_GE(now.lost.size(), previous.lost.size()) << t;
    // This form of std::equal reads as many keys from now.lost as previous.lost holds, so the size
    // check before it has to stop the test first.
    EXPECT_TRUE(std::equal(previous.lost.begin(), previous.lost.end(), now.lost.begin())) << t;
    previous = now;
  }
}

}  // namespace
}  // namespace podem
