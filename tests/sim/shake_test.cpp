/*
 * Exercises the shake state as a value passed through kick, advance and offset. A kick replaces
 * the running shake only if it is stronger or the old one has run out.
 */
#include "sim/shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/game_config.h"

namespace podem {
namespace {

const GameConfig& config() {
  return baseConfig();
}

TEST(Shake, WeakerKickNeverInterruptsStronger) {
  ShakeState shake = kickShake({}, ShakeKind::Burn, config().shake);
  shake = advanceShake(shake, 0.05);
  const ShakeState grazed = kickShake(shake, ShakeKind::Graze, config().shake);
  EXPECT_EQ(grazed.amplitude, 4);
  EXPECT_EQ(grazed.elapsed, shake.elapsed);
  const ShakeState died = kickShake(shake, ShakeKind::Death, config().shake);
  EXPECT_EQ(died.amplitude, 14);
  EXPECT_EQ(died.elapsed, 0);
  // A stronger kick restarts elapsed but carries clock over, so the two must stay separate fields.
  EXPECT_EQ(died.clock, shake.clock);
  // After the shake has run out any kick starts a new one.
  const ShakeState later = kickShake(advanceShake(shake, 0.2), ShakeKind::Graze, config().shake);
  EXPECT_EQ(later.amplitude, 1.6);
}

TEST(Shake, OffsetDecaysToZero) {
  ShakeState shake = advanceShake(kickShake({}, ShakeKind::Death, config().shake), 0.09);
  const ShakeOffset mid = shakeOffset(shake, config().shake);
  // At 0.09 s the death shake keeps a quarter of its amplitude, 3.5; after another 0.09 s the
  // offset is exactly zero.
  const double m = 14 * 0.25;
  EXPECT_DOUBLE_EQ(mid.x, std::sin(0.09 * 97) * m);
  EXPECT_DOUBLE_EQ(mid.y, std::cos(0.09 * 61) * m);
  const ShakeOffset done = shakeOffset(advanceShake(shake, 0.09), config().shake);
  EXPECT_EQ(done.x, 0);
  EXPECT_EQ(done.y, 0);
}

}  // namespace
}  // namespace podem
