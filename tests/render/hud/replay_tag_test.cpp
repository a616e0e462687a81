// ReplayTag: the tag's text by speed and signer, and one ring per live tap pulse around the craft.
#include "render/hud/replay_tag.h"

#include <gtest/gtest.h>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"

namespace podem {
namespace {

// The score is rounded to a whole number (345.4 gives 345), the speed is added only above 1, and
// an empty signer becomes three dashes.
TEST(ReplayTag, TextNamesTheRowAndASpeedAboveOne) {
  const struct {
    ReplayTagView tag;
    std::string text;
  } cases[] = {
      {{"ABC", 345, 1, {}}, "REPLAY · ABC · 345"},
      {{"ABC", 345.4, 2, {}}, "REPLAY · ABC · 345 · 2×"},
      {{"", 12, 4, {}}, "REPLAY · ——— · 12 · 4×"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplayTag::text(c.tag), c.text);
}

TEST(ReplayTag, DrawsTheTagAndARingForEachPulseStillShowing) {
  RecordingSurface surface(620, 920);
  RunSnapshot snapshot;
  snapshot.lanes = {Lane::Inner, Lane::Outer, Lane::Far};
  snapshot.player.radius = 108;
  // The third pulse is exactly kPulseSeconds old, which already counts as over, so three pulses
  // give two rings.
  const ReplayTagView tag{"ABC", 345, 1, {0.02, 0.1, ReplayTag::kPulseSeconds}};
  ReplayTag::draw(surface.canvas(), 620, 920, snapshot, tag, SafeFrame{0, 0, 620, 920});
  // The tag itself must draw no arc, or this count would no longer equal the number of live
  // pulses.
  EXPECT_EQ(surface.recorder().count("arc"), 2u);
  EXPECT_EQ(surface.recorder().count("fillText"), 1u);
  // The log holds whole calls with their arguments, so the text is searched for inside each entry,
  // with its quotes.
  bool tagged = false;
  for (const std::string& call : surface.recorder().log())
    tagged |= call.find("\"REPLAY · ABC · 345\"") != std::string::npos;
  EXPECT_TRUE(tagged);
}

}  // namespace
}  // namespace podem
