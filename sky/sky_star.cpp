#include "sky/sky_star.h"

#include <algorithm>
#include <cmath>

#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"

namespace podem {

namespace {

std::string starKey(const SkyLayer& layer, int i) {
  return std::string(layer.id) + ":" + std::to_string(i);
}

SkyStar starAt(const SkyLayer& layer, int i, double width, double height, double t) {
  SkyStar star;
  star.key = starKey(layer, i);
  const std::string& k = star.key;
  const double bx = keyedRange(k, i, "x", 0, width);
  const double by = keyedRange(k, i, "y", 0, height);
  star.x = sky::wrap(bx + t * layer.driftX, width);
  star.y = sky::wrap(by + t * layer.driftY, height);
  star.radius = keyedRange(k, i, "radius", layer.radiusMin, layer.radiusMax);
  const double base = keyedRange(k, i, "alpha", layer.alphaMin, layer.alphaMax);
  const double phase = keyedRange(k, i, "phase", 0, sky::kTwoPi);
  const double twinkle = std::sin(t * (0.55 + layer.depth) + phase) * layer.twinkle * 0.4;
  star.alpha = std::clamp(base + twinkle, layer.alphaMin * 0.75, layer.alphaMax + layer.twinkle * 0.4);
  star.warm = keyedUnit(k + ":warm") > 0.72;
  return star;
}

}  // namespace

std::vector<SkyStar> starsAt(double width, double height, double t) {
  std::vector<SkyStar> stars;
  stars.reserve(kSkyStarCount);
  for (const SkyLayer& layer : kSkyLayers) {
    for (int i = 0; i < layer.count; ++i) stars.push_back(starAt(layer, i, width, height, t));
  }
  return stars;
}

std::string nearStarKey(int i) {
  return starKey(kNearLayer, i);
}

double baseHeightFraction(const SkyLayer& layer, int i) {
  return keyedRange(starKey(layer, i), i, "y", 0, 1);
}

const SkyStar* findStar(const std::vector<SkyStar>& stars, std::string_view key) {
  const auto found =
      std::find_if(stars.begin(), stars.end(), [key](const SkyStar& star) { return star.key == key; });
  return found == stars.end() ? nullptr : &*found;
}

}  // namespace podem
