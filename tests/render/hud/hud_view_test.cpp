/*
 * Checks how a run snapshot becomes the text and ring values that the HUD draws. The tests fill in
 * only the snapshot fields they care about, pass it to HudView::build, and compare the result.
 * Optional labels stay empty while their effect is off, and ring values are found by a fixed slot
 * number.
 */
#include "render/hud/hud_view.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(HudViewTest, GrazeLineByResonanceAndPoints) {
  const struct {
    bool resonance;
    int grazeScore;
    std::optional<std::string> line;
  } cases[] = {
      {false, 0, std::nullopt},
      {false, 14, "GRAZE +14"},
      {true, 0, "GRAZE x2"},
      {true, 14, "GRAZE x2 +14"},
  };
  for (const auto& c : cases) {
    RunSnapshot snapshot;
    snapshot.grazeScore = c.grazeScore;
    snapshot.resonance.active = c.resonance;
    // Set to 2 in each case, so the "GRAZE +14" row also shows that the multiplier stays hidden
    // without resonance.
    snapshot.grazeMultiplier = 2;
    EXPECT_EQ(HudView::build(snapshot).grazeLabel, c.line) << c.resonance << " " << c.grazeScore;
  }
}

// The same snapshot is built twice, so the change of text comes from the record alone: the best
// score stays at 41 while the label stops showing it.
TEST(HudViewTest, BestLineNamesANewRecord) {
  RunSnapshot snapshot;
  snapshot.bestScore = 41;
  EXPECT_EQ(HudView::build(snapshot).bestLabel, "BEST 41");
  snapshot.record = RecordView{.struck = true, .beat = 40, .blaze = 0.8, .naming = true};
  HudView view = HudView::build(snapshot);
  EXPECT_EQ(view.bestLabel, "NEW BEST");
  EXPECT_DOUBLE_EQ(view.bestBlaze, 0.8);
}

TEST(HudViewTest, HeatAndLabelsFollowTheirEffects) {
  RunSnapshot snapshot;
  snapshot.score = 7;
  // Built before any effect is switched on, this view is the baseline: the score is shown even so,
  // while the three effect labels hold no value.
  HudView idle = HudView::build(snapshot);
  EXPECT_EQ(idle.scoreLabel, "7");
  EXPECT_FALSE(idle.heatLabel);
  EXPECT_FALSE(idle.fireLabel);
  EXPECT_FALSE(idle.reverseLabel);
  snapshot.heat = HeatView{.active = true, .multiplier = 4, .remaining = 1, .ratio = 0.25};
  snapshot.fire.active = true;
  snapshot.reverse.reversed = true;
  HudView busy = HudView::build(snapshot);
  EXPECT_EQ(busy.heatLabel, "\u00d74");
  EXPECT_DOUBLE_EQ(busy.heatRatio, 0.25);
  EXPECT_EQ(busy.fireLabel, "FIRE");
  EXPECT_EQ(busy.reverseLabel, "REV");
}

TEST(HudViewTest, RingsKeepTheirSlots) {
  RunSnapshot snapshot;
  snapshot.slowmo = {.active = true, .remaining = 1.5, .duration = 3, .intensity = 1, .expiring = 0, .waveAge = 0};
  // A wave age of kNever must not keep the ring from being active.
  snapshot.rush = {.active = true, .remaining = 3, .duration = 3, .intensity = 1, .expiring = 0.5, .waveAge = kNever};
  // No duration: ratio 0.
  snapshot.fire = {.active = true, .remaining = 1, .duration = 0, .intensity = 1, .expiring = 0, .waveAge = 0};
  HudView view = HudView::build(snapshot);
  // Slots 0 and 3 have no effect set and stay inactive; the others must not move up to close the
  // gap.
  const bool active[] = {false, true, true, false, true};
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(view.rings[slot].active, active[slot]) << slot;
  // Remaining over duration: 1.5 / 3 for slowmo in slot 1, and 3 / 3 for rush in slot 4.
  EXPECT_DOUBLE_EQ(view.rings[1].ratio, 0.5);
  EXPECT_DOUBLE_EQ(view.rings[4].ratio, 1.0);
  EXPECT_DOUBLE_EQ(view.rings[4].expiring, 0.5);
  EXPECT_DOUBLE_EQ(view.rings[2].ratio, 0.0);
}

}  // namespace
}  // namespace podem
