/*
 * Builds the drifting stars in two stages. The keyed hash fixes each star's base position, size,
 * brightness and phase once, in a shared list of seeds; every call then applies drift and twinkle
 * for the given time and surface. Nothing is carried from one call to the next, so times may be
 * asked for in any order.
 */
#include "sky/sky_star.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"

namespace podem {

namespace {

std::string starKey(const SkyLayer& layer, int i) {
  return std::string(layer.id) + ":" + std::to_string(i);
}

// What the keyed hash fixes for a star for all time; hashed once instead of every frame.
struct StarSeed {
  // Points into the constant layer table, which outlives the seeds.
  const SkyLayer* layer;
  std::string key;
  double unitX;  // base position as fractions of the surface
  double unitY;
  double radius;
  double alpha;  // before the twinkle
  double phase;
  bool warm;
};

StarSeed seedStar(const SkyLayer& layer, int i) {
  std::string k = starKey(layer, i);
  return {&layer,
          k,
          keyedRange(k, i, "x", 0, 1),
          keyedRange(k, i, "y", 0, 1),
          keyedRange(k, i, "radius", layer.radiusMin, layer.radiusMax),
          keyedRange(k, i, "alpha", layer.alphaMin, layer.alphaMax),
          keyedRange(k, i, "phase", 0, kTau),
          keyedUnit(k + ":warm") > 0.72};
}

// Built on first use and then only read. Layers go in table order and stars by index, which fixes
// the order of the stars returned.
const std::vector<StarSeed>& starSeeds() {
  static const std::vector<StarSeed> seeds = [] {
    std::vector<StarSeed> all;
    all.reserve(kSkyStarCount);
    for (const SkyLayer& layer : kSkyLayers) {
      for (int i = 0; i < layer.count; ++i) all.push_back(seedStar(layer, i));
    }
    return all;
  }();
  return seeds;
}

SkyStar starAt(const StarSeed& seed, double width, double height, double t) {
  const SkyLayer& layer = *seed.layer;
  // A near star swings by 0.14 × 0.4 = 0.056 around its own alpha; one seeded at 0.2 would dip to
  // 0.144 and is held at 0.15 by the clamp below.
  const double twinkle = std::sin(t * (0.55 + layer.depth) + seed.phase) * layer.twinkle * 0.4;
  return {seed.key,
          sky::wrap(width * seed.unitX + t * layer.driftX, width),
          sky::wrap(height * seed.unitY + t * layer.driftY, height),
          seed.radius,
          std::clamp(seed.alpha + twinkle, layer.alphaMin * 0.75, layer.alphaMax + layer.twinkle * 0.4),
          seed.warm};
}

}  // namespace

std::vector<SkyStar> starsAt(double width, double height, double t) {
  std::vector<SkyStar> stars;
  stars.reserve(kSkyStarCount);
  for (const StarSeed& seed : starSeeds()) stars.push_back(starAt(seed, width, height, t));
  return stars;
}

std::string nearStarKey(int i) {
  return starKey(kNearLayer, i);
}

// Must hash the same key and field name as the seed's unitY, or the losses would judge a star by a
// height it is not drawn from.
double baseHeightFraction(const SkyLayer& layer, int i) {
  return keyedRange(starKey(layer, i), i, "y", 0, 1);
}

// The pointer leads into the caller's vector and is valid only while that vector lives unchanged.
const SkyStar* findStar(const std::vector<SkyStar>& stars, std::string_view key) {
  const auto found =
      std::find_if(stars.begin(), stars.end(), [key](const SkyStar& star) { return star.key == key; });
  return found == stars.end() ? nullptr : &*found;
}

}  // namespace podem
