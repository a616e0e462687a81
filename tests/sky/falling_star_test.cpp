/*
 * Checks the falling star against the star field and the loss list it must agree with. Falls start
 * at 6 s and every 17 s after, and last 1.5 s. The star is looked up in the list the caller
 * passes, so that list must be for the same time.
 */
#include "sky/falling_star.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sky/star_loss.h"

namespace podem {
namespace {

constexpr double kWidth = 620;
constexpr double kHeight = 920;

std::optional<FallingStar> fallAt(double t) {
  return fallingStar(kWidth, kHeight, t, starsAt(kWidth, kHeight, t));
}

TEST(FallingStar, OnlyDuringAFall) {
  for (double t : {0.0, 5.99, 7.51, 20.0, 23.0 + 1.6}) EXPECT_FALSE(fallAt(t).has_value()) << t;
  for (double t : {6.0, 6.75, 7.5, 23.0, 24.4}) EXPECT_TRUE(fallAt(t).has_value()) << t;
}

TEST(FallingStar, IsTheStarTheFallTakes) {
  for (long long f = 0; f < 4; ++f) {
    const double t = 6 + 17.0 * static_cast<double>(f) + 0.5;
    const auto fall = fallAt(t);
    ASSERT_TRUE(fall.has_value()) << f;
    bool found = false;
    for (const StarLoss& loss : starLosses(t)) {
      // The key ties both sides together: the star drawn falling must be the one recorded as lost
      // to fall f.
      if (loss.kind == StarLossKind::Fall && loss.index == f) found = loss.key == fall->key;
    }
    EXPECT_TRUE(found) << f;
  }
}

TEST(FallingStar, SlipsDownAndFadesFromItsStar) {
  const auto stars = starsAt(kWidth, kHeight, 6);
  const auto start = fallingStar(kWidth, kHeight, 6, stars);
  ASSERT_TRUE(start.has_value());
  const SkyStar* star = findStar(stars, start->key);
  ASSERT_NE(star, nullptr);
  EXPECT_DOUBLE_EQ(start->x, star->x);
  EXPECT_DOUBLE_EQ(start->y, star->y);
  // The fall begins at its star's position but with floors on brightness and size, so a dim star
  // still shows: a radius of 1 gives 2.4, not 1.7.
  EXPECT_DOUBLE_EQ(start->alpha, std::max(star->alpha, 0.62));
  EXPECT_DOUBLE_EQ(start->radius, std::max(star->radius * 1.7, 2.4));
  EXPECT_EQ(start->dying, 0);

  double lastY = start->y;
  double lastAlpha = start->alpha;
  for (double since = 0.1; since <= 1.5; since += 0.1) {
    const auto fall = fallAt(6 + since);
    ASSERT_TRUE(fall.has_value());
    EXPECT_GT(fall->y - fall->fromY, lastY - fall->fromY - 1e-9);
    // On this surface the drop is limited to 147.2 and the sideways drift to 18.6.
    EXPECT_LE(fall->y - fall->fromY, kHeight * 0.16 + 1e-9);
    EXPECT_LE(std::abs(fall->x - fall->fromX), kWidth * 0.03 + 1e-9);
    EXPECT_LT(fall->alpha, lastAlpha);
    lastY = fall->y;
    lastAlpha = fall->alpha;
  }
  const auto end = fallAt(7.5);
  EXPECT_NEAR(end->alpha, 0, 1e-12);
  EXPECT_EQ(end->dying, 1);
}

TEST(FallingStar, NothingWhenItsStarIsNotAmongTheStars) {
  auto stars = starsAt(kWidth, kHeight, 6.5);
  const auto fall = fallingStar(kWidth, kHeight, 6.5, stars);
  ASSERT_TRUE(fall.has_value());
  // Removing just the falling star must give no result, rather than another star taking its place.
  std::erase_if(stars, [&](const SkyStar& s) { return s.key == fall->key; });
  EXPECT_FALSE(fallingStar(kWidth, kHeight, 6.5, stars).has_value());
}

TEST(FallingStar, NothingOnceNoUpperStarIsLeft) {
  int withoutStar = 0;
  for (long long f = 0; f < 200; ++f) {
    const double t = 6 + 17.0 * static_cast<double>(f) + 0.5;
    if (!fallAt(t)) ++withoutStar;
  }
  // Samples run to 3389.5 s; more than 150 of the 200 falls must find no star, and fallingStar has
  // to report that as empty.
  EXPECT_GT(withoutStar, 150);
}

}  // namespace
}  // namespace podem
