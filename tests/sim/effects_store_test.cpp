/*
 * Checks how long trail points and shatters last in the effects store, which drops them as age()
 * moves time on.
 */
#include "sim/effects_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace podem {
namespace {

TEST(EffectsStore, TrailRetentionTrimsAtOnce) {
  EffectsStore effects(0.45);
  effects.setRetention(TrailRetention::SlowMotion);
  for (int i = 0; i < 40; ++i) {
    effects.pushTrailPoint(i, 0);
    effects.age(0.01);
  }
  // With a point each 0.01 s, slow motion keeps 36 of the 40.
  EXPECT_EQ(effects.trail().size(), 36u);
  effects.setRetention(TrailRetention::Normal);
  const auto trail = effects.trail();
  ASSERT_EQ(trail.size(), 18u);
  // Trimming removes the oldest points; the newest stays at the back.
  EXPECT_EQ(trail.back().x, 39);
  effects.age(0.3);
  EXPECT_TRUE(effects.trail().empty());
}

TEST(EffectsStore, ShattersLiveForTheirDuration) {
  EffectsStore effects(0.45);
  effects.pushShatter({"a:0", Lane::Outer, 1, 0.2, "burn", 0});
  // An age equal to the duration still counts as alive.
  effects.age(0.45);
  EXPECT_EQ(effects.shatters().size(), 1u);
  effects.age(0.01);
  EXPECT_TRUE(effects.shatters().empty());
  effects.pushShatter({"a:1", Lane::Outer, 1, 0.2, "absorb", 0});
  effects.clear();
  EXPECT_TRUE(effects.shatters().empty());
}

}  // namespace
}  // namespace podem
