/*
 * Checks the colour helpers that read hex or rgb text, blend colours or replace their alpha, and
 * write text back. Those results are compared as whole strings, so spacing, letter case and the
 * number of alpha digits are part of what callers get. rgbaToUnit is the exception and yields
 * numbers from 0 to 1.
 */
#include "render/shared/colour_text.h"

#include <gtest/gtest.h>

#include <string>

#include "render/shared/palette.h"

namespace podem {
namespace {

struct MixCase {
  std::string a;
  std::string b;
  double t;
  std::string expected;
};

TEST(ColourTextTest, MixHexRoundsHalfUpToLowerCase) {
  // In the first case green goes from 91 to 189, so its middle is 140 or 8c, and blue from 124 to
  // 74 gives 99 or 63. In the last, 0.5 rounds up to 01.
  const MixCase cases[] = {
      {"#ff5b7c", "#ffbd4a", 0.5, "#ff8c63"}, {"#FF5B7C", "#ffbd4a", 0.0, "#ff5b7c"},
      {"#ff5b7c", "#FFBD4A", 1.0, "#ffbd4a"}, {"#ffd0da", "#fff0c4", 0.5, "#ffe0cf"},
      {"#000000", "#010101", 0.5, "#010101"},
  };
  for (const MixCase& c : cases) EXPECT_EQ(mixHex(c.a, c.b, c.t), c.expected) << c.a << " " << c.t;
}

TEST(ColourTextTest, HexWithAlphaWritesShortestAlpha) {
  // At most three decimals survive and trailing zeros are dropped, so 0.1234 becomes 0.123 and 1.0
  // becomes 1.
  const std::pair<double, std::string> cases[] = {
      {0.78, "rgba(247, 251, 255, 0.78)"}, {1.0, "rgba(247, 251, 255, 1)"},
      {0.5, "rgba(247, 251, 255, 0.5)"},   {0.1234, "rgba(247, 251, 255, 0.123)"},
      {0.0, "rgba(247, 251, 255, 0)"},
  };
  for (const auto& [alpha, expected] : cases) EXPECT_EQ(hexWithAlpha("#f7fbff", alpha), expected);
}

TEST(ColourTextTest, MixRgbaRoundsChannelsAndAlpha) {
  // A colour without alpha counts as opaque, hence (1 + 0) / 2 = 0.5, and a channel of 127.5
  // rounds up to 128.
  const MixCase cases[] = {
      {std::string(kPalette.muted), std::string(kGrazeRgba), 0.5, "rgba(194, 244, 253, 0.84)"},
      {std::string(kPalette.innerOrbit), std::string(kPalette.outerOrbit), 0.5, "rgba(173, 211, 184, 0.51)"},
      {"rgb(0, 0, 0)", "rgba(255, 255, 255, 0)", 0.5, "rgba(128, 128, 128, 0.5)"},
      {"rgba(10, 20, 30, 0.2)", "rgba(10, 20, 30, 0.2)", 0.3, "rgba(10, 20, 30, 0.2)"},
  };
  for (const MixCase& c : cases) EXPECT_EQ(mixRgba(c.a, c.b, c.t), c.expected) << c.a << " " << c.b;
}

TEST(ColourTextTest, RgbaToUnitDropsAlphaAndReadsMissingChannelsAsZero) {
  auto unit = rgbaToUnit("rgba(255, 51, 0, 0.5)");
  EXPECT_DOUBLE_EQ(unit[0], 1.0);
  EXPECT_DOUBLE_EQ(unit[1], 0.2);
  EXPECT_DOUBLE_EQ(unit[2], 0.0);
  auto partial = rgbaToUnit("rgb(255)");
  EXPECT_DOUBLE_EQ(partial[0], 1.0);
  EXPECT_DOUBLE_EQ(partial[1], 0.0);
  EXPECT_DOUBLE_EQ(partial[2], 0.0);
}

TEST(ColourTextTest, WithAlphaReplacesAlphaOfEitherForm) {
  EXPECT_EQ(withAlpha("rgba(255, 196, 120, 1)", 0.7), "rgba(255, 196, 120, 0.7)");
  EXPECT_EQ(withAlpha("#ff0000", 0.25), "rgba(255, 0, 0, 0.25)");
}

}  // namespace
}  // namespace podem
