/*
 * Follows a saucer through a visit: when it exists, its phase, path and beams, and which star it
 * takes. The prey comes from a chain that must use one time throughout: preyKey names the star,
 * findStar looks it up in the result of starsAt, and saucerAt takes the pointer or null. The last
 * tests tie preyKey to skyCount, since the star singled out has to be the one that goes missing
 * when the visit ends.
 */
#include "sky/saucer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sky/sky_count.h"
#include "sky/star_loss.h"

namespace podem {
namespace {

constexpr double kWidth = 620;
constexpr double kHeight = 920;
constexpr double kFirstVisit = 51;

std::optional<Saucer> saucerWithPrey(double t) {
  // The pointer handed to saucerAt refers into this vector, so it has to outlive the call.
  const auto stars = starsAt(kWidth, kHeight, t);
  const auto key = preyKey(t);
  return saucerAt(kWidth, kHeight, t, key ? findStar(stars, *key) : nullptr);
}

TEST(Saucer, FirstVisitLastsNineSecondsFromFiftyOne) {
  EXPECT_FALSE(saucerAt(kWidth, kHeight, 50.99, nullptr));
  EXPECT_TRUE(saucerAt(kWidth, kHeight, 51, nullptr));
  // Both ends belong to the visit: it still exists at exactly 51 + 9 = 60.
  EXPECT_TRUE(saucerAt(kWidth, kHeight, 60, nullptr));
  EXPECT_FALSE(saucerAt(kWidth, kHeight, 60.01, nullptr));
  EXPECT_FALSE(saucerAt(kWidth, kHeight, 0, nullptr));
}

struct PhaseCase {
  double since;
  SaucerPhase phase;
  std::size_t beams;
};

class SaucerPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(SaucerPhaseTest, PhaseAndBeamsFollowTheTimeIntoTheVisit) {
  const PhaseCase& c = GetParam();
  EXPECT_EQ(saucerPhaseAt(c.since), c.phase);
  const auto saucer = saucerAt(kWidth, kHeight, kFirstVisit + c.since, nullptr);
  ASSERT_TRUE(saucer.has_value());
  EXPECT_EQ(saucer->phase, c.phase);
  EXPECT_EQ(saucer->beams.size(), c.beams);
  EXPECT_GE(saucer->lamps, 0);
  EXPECT_LT(saucer->lamps, 1);
  EXPECT_GE(saucer->alpha, 0);
  EXPECT_LE(saucer->alpha, 1);
  EXPECT_GE(saucer->width, kHeight * 0.07);
  EXPECT_LE(saucer->width, kHeight * 0.11);
}

// The phases change at 0.3, 0.52 and 0.78 of the 9 s visit, which is 2.7, 4.68 and 7.02. The
// samples lie just beside these times, so rounding in 51 + since cannot tip a row into the next
// phase.
INSTANTIATE_TEST_SUITE_P(
    Table, SaucerPhaseTest,
    ::testing::Values(PhaseCase{0, SaucerPhase::Arriving, 0}, PhaseCase{2.69, SaucerPhase::Arriving, 0},
                      PhaseCase{2.71, SaucerPhase::Hunting, 2}, PhaseCase{4.67, SaucerPhase::Hunting, 2},
                      PhaseCase{4.69, SaucerPhase::Hauling, 1}, PhaseCase{7.0, SaucerPhase::Hauling, 1},
                      PhaseCase{7.03, SaucerPhase::Leaving, 0}, PhaseCase{9, SaucerPhase::Leaving, 0}));

TEST(Saucer, PhaseNames) {
  EXPECT_EQ(saucerPhaseName(SaucerPhase::Arriving), "arriving");
  EXPECT_EQ(saucerPhaseName(SaucerPhase::Hunting), "hunting");
  EXPECT_EQ(saucerPhaseName(SaucerPhase::Hauling), "hauling");
  EXPECT_EQ(saucerPhaseName(SaucerPhase::Leaving), "leaving");
}

TEST(Saucer, GlidesInFromOffTheSurfaceHoversAndLeaves) {
  for (long long k = 0; k < 20; ++k) {
    const double start = slotStart(kSaucerVisitEvent, k);
    const auto entering = saucerAt(kWidth, kHeight, start, nullptr);
    const auto hovering = saucerAt(kWidth, kHeight, start + 4, nullptr);
    const auto gone = saucerAt(kWidth, kHeight, start + 9, nullptr);
    ASSERT_TRUE(entering && hovering && gone) << k;
    // The side can differ between visits, so either edge is accepted: x is 744 or -124 on entry
    // and 775 or -155 at the end.
    EXPECT_TRUE(entering->x == 1.2 * kWidth || entering->x == -0.2 * kWidth) << k;
    EXPECT_TRUE(std::abs(gone->x - 1.25 * kWidth) < 1e-9 || std::abs(gone->x + 0.25 * kWidth) < 1e-9) << k;
    EXPECT_GE(hovering->x, 0.16 * kWidth);
    EXPECT_LE(hovering->x, 0.84 * kWidth);
    EXPECT_LE(hovering->y, (0.3 + 0.006) * kHeight);
    EXPECT_EQ(hovering->hover, 1);
    EXPECT_EQ(hovering->tilt, 0);
    EXPECT_EQ(entering->hover, 0);
    EXPECT_NEAR(std::abs(entering->tilt), 0.22, 1e-12);
    EXPECT_NEAR(std::abs(gone->tilt), 0.3, 1e-12);
    EXPECT_NEAR(gone->hover, 0, 1e-12);
  }
}

TEST(Saucer, HuntingBeamsSweepAroundStraightDown) {
  for (double since = 2.71; since < 4.68; since += 0.1) {
    const auto saucer = saucerAt(kWidth, kHeight, kFirstVisit + since, nullptr);
    ASSERT_EQ(saucer->beams.size(), 2u);
    const SaucerBeam& left = saucer->beams[0];
    const SaucerBeam& right = saucer->beams[1];
    // Both beams share one sweep of at most 0.3 and stand 0.34 either side of it, so the gap stays
    // 0.68 and neither strays more than 0.64 from straight down.
    EXPECT_NEAR(right.angle - left.angle, 0.68, 1e-9);
    for (const SaucerBeam& beam : saucer->beams) {
      EXPECT_EQ(beam.kind, SaucerBeamKind::Hunt);
      EXPECT_LE(std::abs(beam.angle - std::numbers::pi / 2), 0.34 + 0.3 + 1e-9);
      EXPECT_EQ(beam.spread, 0.085);
      EXPECT_DOUBLE_EQ(beam.reach, 0.62 * kHeight);
      EXPECT_GE(beam.flow, 0);
      EXPECT_LT(beam.flow, 1);
      EXPECT_LE(beam.alpha, 0.34);
    }
  }
}

TEST(Saucer, HaulingBeamPullsThePreyStarIn) {
  // Lets the first sample pass the growth check even when haul is 0.
  double lastHaul = -1;
  for (double since = 4.69; since <= 7.02; since += 0.1) {
    const double t = kFirstVisit + since;
    const auto stars = starsAt(kWidth, kHeight, t);
    const auto key = preyKey(t);
    ASSERT_TRUE(key.has_value());
    const SkyStar* prey = findStar(stars, *key);
    ASSERT_NE(prey, nullptr);
    const auto saucer = saucerAt(kWidth, kHeight, t, prey);
    ASSERT_EQ(saucer->beams.size(), 1u);
    const SaucerBeam& beam = saucer->beams[0];
    EXPECT_EQ(beam.kind, SaucerBeamKind::Haul);
    const double dx = prey->x - saucer->x;
    const double dy = prey->y - saucer->y;
    EXPECT_NEAR(beam.angle, std::atan2(dy, dx), 1e-12);
    // The reach shrinks as haul nears 1 and goes 8% past the remaining distance: a star 200 px
    // away at haul 0.5 gives 200 * 0.5 * 1.08 = 108.
    EXPECT_NEAR(beam.reach, std::hypot(dx, dy) * (1 - saucer->haul) * 1.08, 1e-9);
    EXPECT_GT(saucer->haul, lastHaul);
    lastHaul = saucer->haul;
  }
  // The steps of 0.1 end at 6.99, shortly before hauling stops at 7.02, so haul is close to 1 but
  // need not equal it.
  EXPECT_NEAR(lastHaul, 1, 1e-3);
}

TEST(Saucer, WithoutPreyTheHaulingBeamPointsStraightDown) {
  const auto saucer = saucerAt(kWidth, kHeight, kFirstVisit + 6, nullptr);
  ASSERT_EQ(saucer->beams.size(), 1u);
  EXPECT_DOUBLE_EQ(saucer->beams[0].angle, std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(saucer->beams[0].reach, 0.62 * kHeight);
}

TEST(Saucer, HaulIsZeroOutsideHauling) {
  for (double since : {0.0, 3.0, 7.5, 9.0}) {
    EXPECT_EQ(saucerWithPrey(kFirstVisit + since)->haul, 0) << since;
  }
}

// Tells whether a fall begins after from and no later than to. Looking at the latest fall is
// enough: with 55.7 and 60 it is 3 s old, so it began at 57 and the answer is true.
bool fallBeginsBetween(double from, double to) {
  const auto fall = periodicEvent(to, kFallingStarEvent);
  return fall && to - fall->since > from;
}

TEST(PreyKey, SingledOutFromHaulingUntilTheStarIsGone) {
  int steady = 0;
  for (long long k = 0; k < 7; ++k) {  // the seventh visit finds the sky already emptied
    const double start = slotStart(kSaucerVisitEvent, k);
    EXPECT_FALSE(preyKey(start + 4.6)) << k;
    EXPECT_TRUE(preyKey(start + 4.7).has_value()) << k;
    EXPECT_FALSE(preyKey(start + 9.01)) << k;
    const auto key = preyKey(start + 9);
    ASSERT_TRUE(key.has_value()) << k;
    // At exactly start + 9 the key is still named although the star already counts as missing;
    // just before, the star is still in the sky.
    EXPECT_FALSE(skyCount(start + 8.99, 0).isMissing(*key)) << k;
    EXPECT_TRUE(skyCount(start + 9, 0).isMissing(*key)) << k;
    // A fall starting mid-haul can change the choice, so only visits without one must keep their
    // prey. The count in steady makes sure that enough visits were compared.
    if (fallBeginsBetween(start + 4.7, start + 9)) continue;
    EXPECT_EQ(preyKey(start + 4.7), key) << k;
    ++steady;
  }
  EXPECT_GT(steady, 3);
}

TEST(PreyKey, AFallBeginningMidHaulCanChangeThePrey) {
  // The fall at 57 s ends before the first visit does, so it is walked first and shifts the
  // visit's choice among the stars left.
  const double start = slotStart(kSaucerVisitEvent, 0);
  ASSERT_TRUE(fallBeginsBetween(start + 4.7, start + 9));
  const auto early = preyKey(56.9);
  const auto late = preyKey(57);
  ASSERT_TRUE(early && late);
  EXPECT_NE(*early, *late);
  EXPECT_TRUE(skyCount(60, 0).isMissing(*late));
  EXPECT_FALSE(skyCount(60, 0).isMissing(*early));
}

TEST(PreyKey, NothingOnceEveryNearStarIsTaken) {
  const auto all = starLosses(4000);
  ASSERT_EQ(all.size(), 18u);
  // slotsBegun counts visits, so the last one has an index one lower. It must start after the
  // final loss, or there could still be a star to haul.
  const long long lastVisit = slotsBegun(4000, kSaucerVisitEvent) - 1;
  const double start = slotStart(kSaucerVisitEvent, lastVisit);
  ASSERT_GT(start, all.back().at);
  EXPECT_FALSE(preyKey(start + 6));
  const auto saucer = saucerWithPrey(start + 6);
  ASSERT_TRUE(saucer.has_value());
  EXPECT_DOUBLE_EQ(saucer->beams.at(0).angle, std::numbers::pi / 2);
}

}  // namespace
}  // namespace podem
