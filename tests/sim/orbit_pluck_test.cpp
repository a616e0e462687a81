/*
 * Checks which orbit plucks are kept when several arrive close together, and how their strength is
 * limited.
 */
#include "sim/orbit_pluck.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

TEST(OrbitPluck, ImpactsRespectTheQuietTime) {
  struct Case {
    double secondAt;
    double expectedAt;
  };
  // On the same lane, an impact after 0.5 s is dropped and one after 0.7 s replaces the first.
  for (const Case& c : {Case{0.5, 0}, Case{0.7, 0.7}}) {
    auto plucks = addPluck({}, {Lane::Inner, 1, 0, 1, PluckKind::Impact}, 0);
    plucks = addPluck(plucks, {Lane::Inner, 2, c.secondAt, 1, PluckKind::Impact}, c.secondAt);
    ASSERT_EQ(plucks.size(), 1u);
    EXPECT_EQ(plucks[0].at, c.expectedAt);
  }
  auto plucks = addPluck({}, {Lane::Inner, 1, 0, 1, PluckKind::Impact}, 0);
  plucks = addPluck(plucks, {Lane::Outer, 1, 0.1, 5, PluckKind::Impact}, 0.1);
  // A death replaces the lane's impact even 0.1 s later, and its strength 9 is cut to 3.
  plucks = addPluck(plucks, {Lane::Inner, 1, 0.1, 9, PluckKind::Death}, 0.1);
  ASSERT_EQ(plucks.size(), 2u);
  EXPECT_EQ(plucks[0].kind, PluckKind::Death);
  EXPECT_EQ(plucks[0].strength, 3);
  EXPECT_EQ(plucks[1].strength, 1.2);
}

}  // namespace
}  // namespace podem
