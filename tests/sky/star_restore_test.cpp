/*
 * Checks the view of a star restore that begins at time 30: nothing without a record or outside
 * the animation, and otherwise two stages that follow each other. The table steps through both,
 * from travel to the bloom that shows while the star settles.
 */
#include "sky/star_restore.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

const StarRestore kRestore{2, Lane::Outer, 1.25, 30};

TEST(StarRestoreView, NothingWithoutARecordOrOutsideItsAnimation) {
  EXPECT_FALSE(starRestoreView(std::nullopt, 30));
  EXPECT_FALSE(starRestoreView(kRestore, 29.99));
  // The window includes both ends, so 1.65 after the start still gives a view and 1.66 does not.
  EXPECT_FALSE(starRestoreView(kRestore, 30 + 1.66));
  EXPECT_TRUE(starRestoreView(kRestore, 30));
  EXPECT_TRUE(starRestoreView(kRestore, 30 + 1.65));
}

struct ViewCase {
  double elapsed;
  double travel;
  double settled;
  bool blooming;
};

class StarRestoreViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(StarRestoreViewTest, TravelsThenSettlesWithABloom) {
  const ViewCase& c = GetParam();
  const auto view = starRestoreView(kRestore, kRestore.at + c.elapsed);
  ASSERT_TRUE(view.has_value());
  EXPECT_NEAR(view->travel, c.travel, 1e-9);
  EXPECT_NEAR(view->settled, c.settled, 1e-9);
  EXPECT_EQ(view->bloom > 1e-6, c.blooming);
  EXPECT_LE(view->bloom, 1);
  EXPECT_EQ(view->index, kRestore.index);
  EXPECT_EQ(view->lane, kRestore.lane);
  EXPECT_EQ(view->angle, kRestore.angle);
}

// Travel is elapsed / 0.75, so 0.375 gives 0.5. Settling takes the next 0.9: at 1.2 it is (1.2 -
// 0.75) / 0.9 = 0.5.
INSTANTIATE_TEST_SUITE_P(Table, StarRestoreViewTest,
                         ::testing::Values(ViewCase{0, 0, 0, false}, ViewCase{0.375, 0.5, 0, false},
                                           ViewCase{0.7499, 0.7499 / 0.75, 0, false},
                                           ViewCase{0.75, 1, 0, false}, ViewCase{1.2, 1, 0.5, true},
                                           ViewCase{1.65, 1, 1, false}));

}  // namespace
}  // namespace podem
