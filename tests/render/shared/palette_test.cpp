/*
 * Pins the colours the palette gives lanes, orbits, score popups and named tones. Lane colours are
 * reached through indexRatio, which turns a position and a lane count into the ratio the colour
 * functions take. The expected strings are exact, so a change in rounding or formatting fails here
 * too.
 */
#include "render/shared/palette.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/css_color.h"
#include "render/shared/easing.h"

namespace podem {
namespace {

struct LaneColourCase {
  std::size_t position;
  std::size_t laneCount;
  std::string hazard;
  std::string core;
};

TEST(PaletteTest, HazardColoursByLanePosition) {
  // The last lane has the same colours as 1 of 2 and as 2 of 3: the colour follows the ratio, not
  // the position itself.
  const LaneColourCase cases[] = {
      {0, 3, "#ff5b7c", "#ffd0da"}, {1, 3, "#ff8c63", "#ffe0cf"}, {2, 3, "#ffbd4a", "#fff0c4"},
      {0, 2, "#ff5b7c", "#ffd0da"}, {1, 2, "#ffbd4a", "#fff0c4"},
  };
  for (const LaneColourCase& c : cases) {
    double ratio = indexRatio(c.position, c.laneCount);
    EXPECT_EQ(hazardColour(ratio), c.hazard) << c.position << "/" << c.laneCount;
    EXPECT_EQ(hazardCoreColour(ratio), c.core) << c.position << "/" << c.laneCount;
  }
}

TEST(PaletteTest, MiddleOrbitOfThreeMixesTrackAndHalo) {
  EXPECT_EQ(orbitTrackColour(0.5), "rgba(173, 211, 184, 0.51)");
  EXPECT_EQ(orbitHaloColour(0.5), "rgba(173, 211, 184, 0.15)");
  EXPECT_EQ(orbitTrackColour(0.0), "rgba(90, 214, 255, 0.52)");
}

// A popup that pays a reward stands out in a colour of its own; the pattern payout, a burn and
// any kind the palette does not know read as plain text.
TEST(PaletteTest, RewardPopupsStandOutAndOtherKindsReadAsText) {
  for (const char* kind : {"graze", "bonus", "star", "reverse", "teleport", "drift", "warp"}) {
    const std::string_view colour = popupColour(kind);
    EXPECT_NE(colour, kPalette.text) << kind;
    // A malformed string would also differ from the text colour, so the colour has to parse as
    // well.
    EXPECT_TRUE(CssColor::parse(colour).has_value()) << kind << ": " << colour;
  }
  // Kinds match by exact case: "GRAZE" falls back to text although "graze" has its own colour.
  for (const char* kind : {"pattern", "burn", "", "GRAZE", "shield"})
    EXPECT_EQ(popupColour(kind), kPalette.text) << kind;
}

TEST(PaletteTest, ToneTablesByName) {
  EXPECT_EQ(kNebulaCoreTones.of("warm"), "rgba(224, 150, 84, 1)");
  EXPECT_EQ(kNebulaMidTones.of("rare"), "rgba(96, 60, 150, 0.36)");
  EXPECT_EQ(kMenuOrbTones.of("cool"), kPalette.menuCool);
}

}  // namespace
}  // namespace podem
