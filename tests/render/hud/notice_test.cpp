/*
 * Checks the life of a short on-screen message: show starts it, update moves its age on, and view
 * gives its label, kind, alpha and entrance until it expires. Without a show there is no view at
 * all.
 */
#include "render/hud/notice.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(Notice, NothingBeforeShow) {
  Notice notice;
  notice.update(1);
  EXPECT_FALSE(notice.view().has_value());
}

struct AgeCase {
  double age;
  bool visible;
  double alpha;
  double entrance;
};

class NoticeAges : public ::testing::TestWithParam<AgeCase> {};

TEST_P(NoticeAges, RisesInThenFadesOut) {
  const auto& c = GetParam();
  Notice notice;
  notice.show("ORBITS 2", "arena");
  notice.update(c.age);
  const auto view = notice.view();
  ASSERT_EQ(view.has_value(), c.visible);
  // An expired notice has no view to read, so the alpha and entrance given for the 2.01 case are
  // never compared.
  if (!view) return;
  EXPECT_EQ(view->label, "ORBITS 2");
  EXPECT_EQ(view->kind, "arena");
  EXPECT_NEAR(view->alpha, c.alpha, 1e-9);
  EXPECT_NEAR(view->entrance, c.entrance, 1e-9);
}

// The entrance fits a cubic ease-out over 0.22 s: halfway, 1 - 0.5^3 = 0.875. Alpha holds at 1
// until 1.4, then falls evenly to 0 at 2.0, an age that still counts as visible.
INSTANTIATE_TEST_SUITE_P(Ages, NoticeAges,
                         ::testing::Values(AgeCase{0, true, 1, 0}, AgeCase{0.11, true, 1, 0.875},
                                           AgeCase{1.4, true, 1, 1}, AgeCase{1.7, true, 0.5, 1},
                                           AgeCase{2.0, true, 0, 1}, AgeCase{2.01, false, 0, 0}));

TEST(Notice, ShowRestartsTheAgeAndDefaultsToSound) {
  Notice notice;
  notice.show("A");
  // Leaves the first notice well into its fade, so an age carried over to the second would show as
  // a low alpha.
  notice.update(1.9);
  notice.show("MUSIC OFF");
  notice.update(-3);  // time never runs backwards
  ASSERT_TRUE(notice.view().has_value());
  EXPECT_EQ(notice.view()->kind, "sound");
  EXPECT_NEAR(notice.view()->alpha, 1, 1e-12);
  EXPECT_NEAR(notice.view()->entrance, 0, 1e-12);
}

}  // namespace
}  // namespace podem
