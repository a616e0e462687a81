/*
 * Checks the signing card's layout and that hits agree with it, including which control wins where
 * two overlap.
 */
#include "render/screens/sign_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace podem {
namespace {

TEST(SignLayout, SlotsAndDoneFollowTheCard) {
  const SignLayout l = SignLayout::compute(620, 920, 1);
  // 0.92 * 620 / 300 is about 1.9, so the cap of 1.6 applies here and the slots stand 62 * 1.6 =
  // 99.2 apart.
  EXPECT_NEAR(l.scale, std::min(0.92 * 620 / 300, 1.6), 1e-12);
  EXPECT_NEAR(l.slotX(0), 310 - 62 * l.scale, 1e-9);
  EXPECT_NEAR(l.slotX(2), 310 + 62 * l.scale, 1e-9);
  EXPECT_NEAR(l.doneY - l.top, 248 * l.scale, 1e-9);
}

struct HitCase {
  double dx;  // from the card centre x, in card units
  double dy;  // from the slot row, in card units
  std::optional<SignControl> expected;
};

class SignHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(SignHit, SlotsBandAndDoneButton) {
  const auto& c = GetParam();
  const SignLayout l = SignLayout::compute(620, 920, 1);
  const auto hit = signHit(l.centerX + c.dx * l.scale, l.slotY + c.dy * l.scale, 620, 920, 1);
  EXPECT_EQ(hit, c.expected);
}

// The points bracket the slot band: its half-width lies between 92.9 and 93.5 and its half-height
// between 43.3 and 43.6, in card units.
INSTANTIATE_TEST_SUITE_P(
    Points, SignHit,
    ::testing::Values(HitCase{0, 0, SignControl::Slots}, HitCase{92.9, 43.3, SignControl::Slots},
                      HitCase{-92.9, -43.3, SignControl::Slots}, HitCase{93.5, 0, std::nullopt},
                      HitCase{0, 43.6, std::nullopt}, HitCase{0, 130, SignControl::Done},
                      HitCase{25, 130, SignControl::Done}, HitCase{0, -90, std::nullopt}));

TEST(SignLayout, DoneWinsWhereItOverlapsTheSlots) {
  const SignLayout l = SignLayout::compute(60, 60, 1);
  // On a frame this small the done circle reaches into the slot band, and the ASSERTs confirm that
  // the point is in both.
  const double y = l.slotY + 40 * l.scale;
  ASSERT_LE(std::abs(y - l.slotY), 43.4 * l.scale);
  ASSERT_LE(std::abs(y - l.doneY), l.doneRadius);
  EXPECT_EQ(signHit(l.centerX, y, 60, 60, 1), SignControl::Done);
}

}  // namespace
}  // namespace podem
