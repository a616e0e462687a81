/*
 * Checks how thick the fog is at a given time and what colour it has. Presence is sampled around
 * bank starts, with the later ones looked up through slotStart because they are jittered. The HSL
 * conversion is pinned by a table, whose last row is the very colour fogColour must return at time
 * 0.
 */
#include "sky/fog_bank.h"

#include <gtest/gtest.h>

#include "sky/sky_timetable.h"

namespace podem {
namespace {

TEST(FogPresence, SeventeenSecondBanksFromTwentyEightSeconds) {
  // The first bank runs from 28 to 45 s, so its peak lies at 28 + 17 / 2 = 36.5.
  EXPECT_EQ(fogPresence(-1), 0);
  EXPECT_EQ(fogPresence(0), 0);
  EXPECT_EQ(fogPresence(27.9), 0);
  EXPECT_NEAR(fogPresence(36.5), 1, 1e-12);
  EXPECT_EQ(fogPresence(45.1), 0);
  for (long long k = 1; k < 40; ++k) {
    const double start = slotStart(kFogBankEvent, k);
    EXPECT_EQ(fogPresence(start - 0.05), 0) << k;
    EXPECT_NEAR(fogPresence(start + 8.5), 1, 1e-12) << k;
    EXPECT_GT(fogPresence(start + 1), 0) << k;
    EXPECT_EQ(fogPresence(start + 17.05), 0) << k;
  }
}

struct HslCase {
  double hue, saturation, lightness;
  FogColour rgb;
};

class HslTest : public ::testing::TestWithParam<HslCase> {};

TEST_P(HslTest, ConvertsBySixtyDegreeSectors) {
  const HslCase& c = GetParam();
  const FogColour rgb = hslToRgb(c.hue, c.saturation, c.lightness);
  EXPECT_NEAR(rgb.r, c.rgb.r, 1e-9);
  EXPECT_NEAR(rgb.g, c.rgb.g, 1e-9);
  EXPECT_NEAR(rgb.b, c.rgb.b, 1e-9);
}

// The last row works out as chroma (1 - |2 * 0.62 - 1|) * 0.35 = 0.266, and 0.62 -/+ 0.133 gives
// 0.487 and 0.753.
INSTANTIATE_TEST_SUITE_P(Table, HslTest,
                         ::testing::Values(HslCase{0, 1, 0.5, {1, 0, 0}}, HslCase{60, 1, 0.5, {1, 1, 0}},
                                           HslCase{120, 1, 0.5, {0, 1, 0}}, HslCase{180, 1, 0.5, {0, 1, 1}},
                                           HslCase{240, 1, 0.5, {0, 0, 1}}, HslCase{300, 1, 0.5, {1, 0, 1}},
                                           HslCase{360, 1, 0.5, {1, 0, 0}}, HslCase{30, 1, 0.5, {1, 0.5, 0}},
                                           HslCase{90, 0, 0.3, {0.3, 0.3, 0.3}}, HslCase{0, 1, 1, {1, 1, 1}},
                                           HslCase{180, 0.35, 0.62, {0.487, 0.753, 0.753}}));

TEST(FogColour, StartsCyanAndSwingsBackAndForth) {
  const FogColour start = fogColour(0);
  EXPECT_NEAR(start.r, 0.487, 1e-9);
  EXPECT_NEAR(start.g, 0.753, 1e-9);
  EXPECT_NEAR(start.b, 0.753, 1e-9);
  const double period = 440.0 / 7;
  for (double t = 0; t < period; t += 1.3) {
    const FogColour a = fogColour(t);
    // Mirroring t within the period must give the same colour, which is the swing back; c checks
    // the repeat.
    const FogColour b = fogColour(period - t);
    const FogColour c = fogColour(t + 5 * period);
    EXPECT_NEAR(a.r, b.r, 1e-9);
    EXPECT_NEAR(a.b, b.b, 1e-9);
    EXPECT_NEAR(a.g, c.g, 1e-9);
  }
}

}  // namespace
}  // namespace podem
