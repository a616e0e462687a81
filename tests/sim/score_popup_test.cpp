/*
 * Checks that ageing adds the step to each popup and drops those past their life: 0.31 + 0.04
 * exceeds 0.34.
 */
#include "sim/score_popup.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

TEST(ScorePopup, AgesAndExpires) {
  const std::vector<ScorePopup> popups = {{1, "graze", 0, 64, 0}, {2, "pattern", 0, 64, 0.31}};
  const auto aged = agePopups(popups, 0.04, 0.34);
  ASSERT_EQ(aged.size(), 1u);
  EXPECT_EQ(aged[0].points, 1);
  EXPECT_DOUBLE_EQ(aged[0].age, 0.04);
}

}  // namespace
}  // namespace podem
