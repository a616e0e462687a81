/*
 * Covers the countdowns of the timed power-ups and the views derived from them. A countdown
 * returns the next runtime plus an expired flag, and the caller must store that runtime before the
 * next step. Views are computed from a runtime and its config, so the tests can build any moment
 * directly instead of stepping to it.
 */
#include "sim/timed_power_ups.h"

#include <gtest/gtest.h>

#include "sim/scaled_step.h"

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Fire counts down in real time whatever slow motion does to run time.
TEST(TimedPowerUps, FireLastsFiveSecondsOfRealTimeDuringSlowMotion) {
  const GameConfig& config = baseConfig();
  StrikeRuntime fire = startStrike(config.fire.duration, config.fire.burnWaveDuration, "p:fire:1");
  SlowmoRuntime slowmo{.remaining = 3, .waveAge = 0};
  int steps = 0;
  double run = 0;
  bool expired = false;
  while (!expired) {
    // The countdown takes the real kStep, not step.h; passing the scaled step would stretch the
    // fire beyond five real seconds.
    const auto count = countDownStrike(fire, kStep, config.fire.burnWaveDuration);
    fire = count.runtime;
    expired = count.expired;
    const ScaledStep step = scaleStep(kStep, slowmo, {}, {}, config);
    slowmo = step.slowmo;
    run += step.h;
    ++steps;
  }
  // Summed steps may round to either side of zero at the end, hence the tolerance of one step.
  EXPECT_NEAR(steps * kStep, 5, kStep);
  EXPECT_LT(run, 5);
  EXPECT_FALSE(fire.activeId.has_value());
  EXPECT_FALSE(fireView(fire, config.fire).active);
}

TEST(TimedPowerUps, ResonanceExpiresOnceAndDoublesWhileActive) {
  const ResonanceConfig& config = baseConfig().resonance;
  // With 0.02 s left the first step leaves about 0.003 s and the second expires it; the three
  // further steps must not report expiry again.
  ResonanceRuntime resonance{.remaining = 0.02, .riseFrom = 0};
  EXPECT_EQ(resonanceGrazeMultiplier(resonance, config), 2);
  int expiries = 0;
  for (int i = 0; i < 5; ++i) {
    const auto count = countDownResonance(resonance, kStep);
    resonance = count.runtime;
    expiries += count.expired ? 1 : 0;
  }
  EXPECT_EQ(expiries, 1);
  const TimedEffectView idle = resonanceView(resonance, config);
  EXPECT_EQ(resonanceGrazeMultiplier(resonance, config), 1);
  EXPECT_FALSE(idle.active);
  EXPECT_EQ(idle.intensity, 0);
}

TEST(TimedPowerUps, ViewsEaseOutOverTheExpiringWindow) {
  const GameConfig& config = baseConfig();
  struct Case {
    double remaining;
    double expiring;
    double intensity;
  };
  // The ease-out window is 0.8 s, so 0.4 s left is halfway. At zero the effect is over, and
  // expiring reads 0 rather than 1.
  for (const Case& c : {Case{3, 0, 1}, Case{0.4, 0.5, 0.5}, Case{0, 0, 0}}) {
    const TimedEffectView view = slowmoView({.remaining = c.remaining, .waveAge = 1}, config.slowmo);
    EXPECT_NEAR(view.expiring, c.expiring, 1e-12) << c.remaining;
    EXPECT_NEAR(view.intensity, c.intensity, 1e-12) << c.remaining;
  }
  // A strike that never started reports its wave as already finished, at full length rather than
  // at age 0.
  EXPECT_EQ(boltView({}, config.bolt).waveAge, config.bolt.zapWaveDuration);
}

// Every view carries its own duration; only slow motion, fire and the bolt have a wave, each
// capped at its wave's length; rush and resonance never show one.
TEST(TimedPowerUps, EachViewCarriesItsDurationAndItsWave) {
  const GameConfig& c = baseConfig();
  // The age of 9 lies beyond the wave lengths, so the views must cap it. With no activeId set, the
  // views still have to read as active from the remaining time.
  const StrikeRuntime strike{.remaining = 1, .waveAge = 9, .activeId = std::nullopt};
  const struct {
    TimedEffectView view;
    double duration;
    double waveAge;
  } cases[] = {
      {slowmoView({.remaining = 1, .waveAge = 9}, c.slowmo), c.slowmo.duration, c.slowmo.waveDuration},
      {rushView({.remaining = 1, .credit = 0}, c.rush), c.rush.duration, kNever},
      {fireView(strike, c.fire), c.fire.duration, c.fire.burnWaveDuration},
      {boltView(strike, c.bolt), c.bolt.duration, c.bolt.zapWaveDuration},
      {resonanceView({.remaining = 1, .riseFrom = 1}, c.resonance), c.resonance.duration, kNever},
  };
  for (const auto& k : cases) {
    EXPECT_TRUE(k.view.active);
    EXPECT_EQ(k.view.remaining, 1);
    EXPECT_EQ(k.view.duration, k.duration);
    EXPECT_EQ(k.view.waveAge, k.waveAge);
    EXPECT_GT(k.view.intensity, 0);
  }
}

}  // namespace
}  // namespace podem
