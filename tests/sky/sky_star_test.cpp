/*
 * Checks that the background stars follow from surface size and time alone. starsAt returns the
 * layers in kSkyLayers order, far to near, and several tests walk it with a running index n beside
 * the layer loops, so order and layer counts must match. Positions are pinned to the keyed hash at
 * time 0, where there is no drift yet; later times check drift, wrapping and limits.
 */
#include "sky/sky_star.h"

#include <gtest/gtest.h>

#include <cmath>

#include "patterns/keyed_hash.h"

namespace podem {
namespace {

constexpr double kWidth = 620;
constexpr double kHeight = 920;

TEST(SkyStars, NinetyStarsKeyedByLayerFarFirst) {
  const auto stars = starsAt(kWidth, kHeight, 3);
  ASSERT_EQ(stars.size(), 90u);
  std::size_t n = 0;
  for (const SkyLayer& layer : kSkyLayers) {
    for (int i = 0; i < layer.count; ++i, ++n) {
      EXPECT_EQ(stars[n].key, std::string(layer.id) + ":" + std::to_string(i));
    }
  }
  // The near layer comes last with indices 0 to 17, so near:17 is the final element and near:18
  // does not exist. Comparing addresses shows that findStar returns the element itself, not a
  // copy.
  EXPECT_EQ(nearStarKey(17), "near:17");
  EXPECT_EQ(findStar(stars, "near:17"), &stars.back());
  EXPECT_EQ(findStar(stars, "near:18"), nullptr);
}

TEST(SkyStars, EachStarIsPlacedByTheKeyedHashOfItsKey) {
  const auto stars = starsAt(kWidth, kHeight, 0);
  std::size_t n = 0;
  for (const SkyLayer& layer : kSkyLayers) {
    for (int i = 0; i < layer.count; ++i, ++n) {
      const std::string& k = stars[n].key;
      EXPECT_EQ(stars[n].x, keyedRange(k, i, "x", 0, kWidth));
      EXPECT_EQ(stars[n].y, keyedRange(k, i, "y", 0, kHeight));
      EXPECT_EQ(stars[n].radius, keyedRange(k, i, "radius", layer.radiusMin, layer.radiusMax));
      EXPECT_EQ(stars[n].warm, keyedUnit(k + ":warm") > 0.72);
      EXPECT_EQ(baseHeightFraction(layer, i), keyedRange(k, i, "y", 0, 1));
    }
  }
}

TEST(SkyStars, StayOnTheSurfaceWithinTheirLayerLimits) {
  for (double t : {0.0, 1.5, 77.0, 1234.5, 99999.0}) {
    std::size_t n = 0;
    const auto stars = starsAt(kWidth, kHeight, t);
    for (const SkyLayer& layer : kSkyLayers) {
      for (int i = 0; i < layer.count; ++i, ++n) {
        const SkyStar& s = stars[n];
        EXPECT_GE(s.x, 0);
        // Strictly below the width, because a star that reaches the edge must wrap to 0.
        EXPECT_LT(s.x, kWidth);
        EXPECT_GE(s.y, 0);
        EXPECT_LT(s.y, kHeight);
        EXPECT_GE(s.radius, layer.radiusMin);
        EXPECT_LE(s.radius, layer.radiusMax);
        EXPECT_GE(s.alpha, layer.alphaMin * 0.75);
        EXPECT_LE(s.alpha, layer.alphaMax + layer.twinkle * 0.4);
        const double base = baseHeightFraction(layer, i);
        EXPECT_GE(base, 0);
        EXPECT_LT(base, 1);
      }
    }
  }
}

TEST(SkyStars, DriftAtTheirLayerSpeedAndWrap) {
  const auto before = starsAt(kWidth, kHeight, 10);
  const auto after = starsAt(kWidth, kHeight, 12);
  std::size_t n = 0;
  for (const SkyLayer& layer : kSkyLayers) {
    for (int i = 0; i < layer.count; ++i, ++n) {
      // remainder gives the shortest signed distance across the wrap: moving from 619 to 1 is
      // -618, which becomes 2 on a width of 620.
      const double dx = std::remainder(after[n].x - before[n].x, kWidth);
      const double dy = std::remainder(after[n].y - before[n].y, kHeight);
      EXPECT_NEAR(dx, 2 * layer.driftX, 1e-9);
      EXPECT_NEAR(dy, 2 * layer.driftY, 1e-9);
      EXPECT_EQ(after[n].radius, before[n].radius);
      EXPECT_EQ(after[n].warm, before[n].warm);
    }
  }
}

TEST(SkyStars, SameTimeAndSizeGiveTheSameSky) {
  const auto a = starsAt(kWidth, kHeight, 42.25);
  // A call with another size and time in between must not change the next result.
  starsAt(300, 500, 7);
  const auto b = starsAt(kWidth, kHeight, 42.25);
  for (std::size_t n = 0; n < a.size(); ++n) {
    EXPECT_EQ(a[n].x, b[n].x);
    EXPECT_EQ(a[n].y, b[n].y);
    EXPECT_EQ(a[n].alpha, b[n].alpha);
  }
}

TEST(SkyStars, EmptySurfacePutsEveryStarAtTheOrigin) {
  for (const SkyStar& s : starsAt(0, 0, 5)) {
    // Wrapping by a size of 0 with fmod would give NaN, which fails this comparison.
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
  }
}

TEST(SkyStars, SomeStarsAreWarmAndMostAreNot) {
  int warm = 0;
  for (const SkyStar& s : starsAt(kWidth, kHeight, 0)) warm += s.warm ? 1 : 0;
  // With the threshold 0.72 about 28% of 90, or 25 stars, would be warm; the limits are far
  // looser.
  EXPECT_GT(warm, 0);
  EXPECT_LT(warm, 45);
}

}  // namespace
}  // namespace podem
