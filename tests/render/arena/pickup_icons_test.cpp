/*
 * Checks what the pickup icons draw by reading the calls they leave on a recording canvas, not
 * pixels. The tests count strokes, fills, colours and halo discs, and compare variants such as
 * quiet against full, or plain against ending. The canvas keeps collecting calls, so it has to be
 * cleared between two icons whose counts are compared.
 */
#include "render/arena/pickup_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"

namespace podem {
namespace {

class PickupIconsTest : public ::testing::Test {
 protected:
  RecordingSurface surface{200, 200};
  // Refers into surface, so surface must stay declared before it.
  RecordingCanvas& canvas = surface.recorder();

  IconParams params(bool quiet) {
    IconParams p;
    p.id = "first_switch:bonus:2400";
    p.time = 3.2;
    p.size = 10;
    p.pulse = 0.5;
    p.scale = 1.5;
    p.quiet = quiet;
    return p;
  }

  // Matches the full recorded text, so a change in how a call or colour is written changes the
  // count.
  std::size_t countOf(const std::string& call) const {
    auto log = canvas.log();
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), call));
  }

  // Radii of the filled discs about the origin (halo discs are 3.2 × size).
  std::size_t haloDiscs() const {
    std::size_t count = 0;
    for (const RecordedCall& call : canvas.calls()) {
      // Arguments are recorded as text. With size 10 the halo radius is 3.2 * 10 = 32; the scale
      // of 1.5 does not show in the recorded radius.
      if (call.name == "arc" && call.args[0] == "0" && call.args[1] == "0" && call.args[2] == "32") ++count;
    }
    return count;
  }
};

TEST_F(PickupIconsTest, QuietIconsDropHalosAndParticlesButKeepBoltSparksAndRings) {
  // The wrappers give icons with different extra arguments one signature, so a single loop can
  // draw them all.
  const std::function<void(Canvas&, const IconParams&)> icons[] = {
      [](Canvas& c, const IconParams& p) { PickupIcons::bonus(c, p, IconTier::Standard); },
      [](Canvas& c, const IconParams& p) { PickupIcons::fire(c, p); },
      [](Canvas& c, const IconParams& p) { PickupIcons::shield(c, p); },
      [](Canvas& c, const IconParams& p) { PickupIcons::timer(c, p, false); },
      [](Canvas& c, const IconParams& p) { PickupIcons::teleportMouth(c, p); },
  };
  for (const auto& icon : icons) {
    canvas.clear();
    icon(canvas, params(true));
    std::size_t quietFills = canvas.count("fill");
    EXPECT_EQ(haloDiscs(), 0u);
    canvas.clear();
    icon(canvas, params(false));
    // The full version must fill more than the quiet one, which shows that the quiet flag really
    // removes something and that the zero halo count is not the icon's normal state.
    EXPECT_GT(canvas.count("fill"), quietFills);
  }
  canvas.clear();
  PickupIcons::bolt(canvas, params(true));
  EXPECT_EQ(canvas.count("stroke"), 6u);  // outline and five sparks
  canvas.clear();
  PickupIcons::bonus(canvas, params(true), IconTier::Standard);
  EXPECT_EQ(countOf("setStrokeStyle(\"#36f2c2\")"), 2u);  // ring and diamond outline
}

TEST_F(PickupIconsTest, RichBonusHasFourCirclingArcsAndStarAGradientStar) {
  PickupIcons::bonus(canvas, params(true), IconTier::Standard);
  std::size_t standardStrokes = canvas.count("stroke");
  canvas.clear();
  PickupIcons::bonus(canvas, params(true), IconTier::Rich);
  // Stated relative to the standard icon, so the test survives changes to strokes that both tiers
  // share.
  EXPECT_EQ(canvas.count("stroke"), standardStrokes + 4);
  canvas.clear();
  PickupIcons::bonus(canvas, params(true), IconTier::Star);
  auto log = canvas.log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const std::string& call) { return call.rfind("setFillStyle(radial", 0) == 0; }));
  EXPECT_EQ(countOf("setStrokeStyle(\"#2f5cff\")"), 1u);  // the ring in the star colour
}

TEST_F(PickupIconsTest, EndingDriftAndWarpShowAStrike) {
  // Zero matches alone would also pass if the strike colour changed, so each icon is drawn with
  // the ending flag off and then on.
  const std::string strike = "setStrokeStyle(\"#090a0f\")";
  PickupIcons::drift(canvas, params(false), 0.4, false);
  EXPECT_EQ(countOf(strike), 0u);
  canvas.clear();
  PickupIcons::drift(canvas, params(false), 0.4, true);
  EXPECT_EQ(countOf(strike), 1u);
  canvas.clear();
  PickupIcons::warp(canvas, params(false), false);
  EXPECT_EQ(countOf(strike), 0u);
  canvas.clear();
  PickupIcons::warp(canvas, params(false), true);
  EXPECT_EQ(countOf(strike), 1u);
}

}  // namespace
}  // namespace podem
