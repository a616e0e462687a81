/*
 * Pins how scaleStep turns one real 1/60 s step into run time under slow motion, rush and a flip.
 * The loops feed the returned runtime back in, since scaleStep takes and returns state by value.
 */
#include "sim/scaled_step.h"

#include <gtest/gtest.h>

#include "sim/effect_timing.h"

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(ScaledStep, SlowMotionWellBeforeItsEnd) {
  SlowmoRuntime slowmo{3, 0};
  double run = 0;
  for (int i = 0; i < 60; ++i) {
    const ScaledStep step = scaleStep(kStep, slowmo, {}, {}, baseConfig());
    slowmo = step.slowmo;
    run += step.h;
  }
  EXPECT_NEAR(run, 0.55, 1e-9);
  EXPECT_NEAR(slowmo.remaining, 2, 1e-9);
}

TEST(ScaledStep, PartialLastSlowStep) {
  // Only 0.01 s of slow motion is left, so the step splits: 0.01 s at the eased factor, the
  // remaining 0.0067 s at full speed.
  const ScaledStep step = scaleStep(kStep, {0.01, 0}, {}, {}, baseConfig());
  const double factor = 0.55 + 0.45 * smoothstep(1 - 0.01 / 0.8);
  EXPECT_NEAR(step.h, 0.01 * factor + (kStep - 0.01), 1e-12);
  EXPECT_TRUE(step.slowmoExpired);
  EXPECT_EQ(step.slowmo.remaining, 0);
}

TEST(ScaledStep, RushPaysSixPointsOverAboutTwoAndAHalfSeconds) {
  RushRuntime rush{3, 0};
  const GameConfig& config = baseConfig();
  int points = 0;
  int steps = 0;
  while (rushActive(rush, config.rush)) {
    // Rush is advanced by the scaled h, so its 3 s of run time pass in about 154 real steps, or
    // 2.57 s.
    const double h = scaleStep(kStep, {}, rush, {}, config).h;
    const RushStep paid = advanceRush(rush, h, config.rush);
    rush = paid.runtime;
    points += paid.points;
    ++steps;
  }
  EXPECT_EQ(points, 6);
  EXPECT_NEAR(steps * kStep, 2.57, 0.03);
  EXPECT_GT(rush.credit, 0);
  EXPECT_LT(rush.credit, 1);
}

TEST(ScaledStep, FlipSlowsTheGameAtItsMiddle) {
  const GameConfig& config = baseConfig();
  struct Case {
    double elapsed;
    double factor;
  };
  for (const Case& c : {Case{0, 1}, Case{0.18, 0.34}, Case{0.36, 1}, Case{kNever, 1}}) {
    const ReverseRuntime reverse{-1, 1, c.elapsed};
    EXPECT_NEAR(scaleStep(kStep, {}, {}, reverse, config).h, kStep * c.factor, 1e-12) << c.elapsed;
  }
}

}  // namespace
}  // namespace podem
