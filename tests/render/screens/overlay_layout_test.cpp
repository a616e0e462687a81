/*
 * Checks which buttons an overlay offers in a given run state, where they sit inside the safe
 * frame, and that hits land on them. A hit is asked with the same scale, state and frame as the
 * layout, so the tests probe positions that a computed layout reports. Button order counts too, as
 * the scale test reaches one by index.
 */
#include "render/screens/overlay_layout.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

const SafeFrame kSafe{0, 0, 620, 920};

using Ids = std::vector<OverlayButtonId>;

Ids ids(const OverlayLayout& layout) {
  Ids out;
  for (const auto& b : layout.buttons) out.push_back(b.id);
  return out;
}

TEST(OverlayLayout, ButtonsByState) {
  EXPECT_TRUE(OverlayLayout::compute(1, RunState::Dying, kSafe).buttons.empty());
  EXPECT_TRUE(OverlayLayout::compute(1, RunState::Ready, kSafe).buttons.empty());
  // The order is fixed as well as the set: index 5, the next-track button, is what OverlayScale
  // measures.
  EXPECT_EQ(ids(OverlayLayout::compute(1, RunState::Paused, kSafe)),
            (Ids{OverlayButtonId::Primary, OverlayButtonId::Music, OverlayButtonId::Sound,
                 OverlayButtonId::Menu, OverlayButtonId::TrackPrev, OverlayButtonId::TrackNext}));
  EXPECT_EQ(ids(OverlayLayout::compute(1, RunState::GameOver, kSafe)),
            (Ids{OverlayButtonId::Primary, OverlayButtonId::Menu}));
  EXPECT_EQ(ids(OverlayLayout::compute(1, RunState::Playing, kSafe)), (Ids{OverlayButtonId::Pause}));
}

TEST(OverlayLayout, PauseButtonSitsInTheSafeCorner) {
  const SafeFrame safe{10, 20, 600, 880};
  const auto layout = OverlayLayout::compute(1, RunState::Playing, safe);
  // The safe frame ends at x = 10 + 600 = 610 and y = 20 + 880 = 900, and the button's centre
  // keeps 42 and 46 away from those edges, in the lower right corner.
  EXPECT_DOUBLE_EQ(layout.buttons[0].x, 610 - 42);
  EXPECT_DOUBLE_EQ(layout.buttons[0].y, 900 - 46);
  EXPECT_DOUBLE_EQ(layout.buttons[0].radius, 33.6);
}

struct ScaleCase {
  SafeFrame safe;
  double pixelScale;
  // Expected card scale with the pixel scale already in it: 2 for a doubled frame at pixel scale
  // 2.
  double scale;
};

class OverlayScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(OverlayScale, CardShrinksAsAWholeOnSmallFrames) {
  const auto& c = GetParam();
  const auto layout = OverlayLayout::compute(c.pixelScale, RunState::Paused, c.safe);
  EXPECT_NEAR(layout.scale, c.scale, 1e-9);
  EXPECT_NEAR(layout.buttons[5].y - layout.centerY, 192 * c.scale, 1e-9);
}

// Either side can force the shrink: a width of 140 or a height of 226 halves the card on its own.
INSTANTIATE_TEST_SUITE_P(Frames, OverlayScale,
                         ::testing::Values(ScaleCase{{0, 0, 620, 920}, 1, 1},
                                           ScaleCase{{0, 0, 140, 920}, 1, 0.5},
                                           ScaleCase{{0, 0, 620, 226}, 1, 0.5},
                                           ScaleCase{{0, 0, 1240, 1840}, 2, 2}));

TEST(OverlayLayout, HitFindsEachButtonAndNothingElsewhere) {
  for (RunState state : {RunState::Paused, RunState::GameOver, RunState::Playing}) {
    for (const auto& b : OverlayLayout::compute(1, state, kSafe).buttons) {
      EXPECT_EQ(overlayHit(b.x, b.y, 1, state, kSafe), b.id);
      EXPECT_EQ(overlayHit(b.x + b.radius * 0.99, b.y, 1, state, kSafe), b.id);
    }
    EXPECT_FALSE(overlayHit(2, 2, 1, state, kSafe).has_value());
  }
  EXPECT_FALSE(overlayHit(310, 460, 1, RunState::Dying, kSafe).has_value());
}

TEST(OverlayLayout, OnlyTheMusicAndSoundButtonsStandForMenuItems) {
  EXPECT_EQ(menuItemOf(OverlayButtonId::Music), MenuItemId::Music);
  EXPECT_EQ(menuItemOf(OverlayButtonId::Sound), MenuItemId::Sound);
  for (OverlayButtonId other : {OverlayButtonId::Primary, OverlayButtonId::Menu, OverlayButtonId::TrackPrev,
                                OverlayButtonId::TrackNext, OverlayButtonId::Pause}) {
    EXPECT_FALSE(menuItemOf(other).has_value()) << overlayButtonKey(other);
  }
}

}  // namespace
}  // namespace podem
