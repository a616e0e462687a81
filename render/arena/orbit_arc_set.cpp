/*
 * Builds a lane's arcs afresh from its position, pixel radius and time. Lengths, alphas and jitter
 * come from a hash of fixed keys, so they hold steady between calls while the starts turn with t.
 */
#include "render/arena/orbit_arc_set.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/shared/easing.h"

namespace podem {
namespace {

constexpr const char* kOrbitNames[] = {"inner", "outer", "far"};

double wrapTurn(double angle) {
  double wrapped = std::fmod(angle, kTau);
  return wrapped < 0 ? wrapped + kTau : wrapped;
}

}  // namespace

OrbitArcSet OrbitArcSet::build(std::size_t lanePosition, double pixelRadius, double t, double direction) {
  std::size_t count = 5 + lanePosition;
  // Outer lanes turn slower: 0.16, 0.11, then about 0.076 radians per unit of time.
  double speed = 0.16 * std::pow(0.6875, static_cast<double>(lanePosition));
  double widthFactor = clamp(pixelRadius / 96.0, 0.72, 1.28);
  std::string name = kOrbitNames[std::min<std::size_t>(lanePosition, 2)];
  OrbitArcSet set;
  for (std::size_t j = 0; j < count; ++j) {
    std::string key = name + ":" + std::to_string(j);
    long long index = static_cast<long long>(j);
    OrbitArc arc;
    arc.start = wrapTurn(static_cast<double>(j) * kTau / static_cast<double>(count) +
                         keyedRange(key, index, "jitter", -0.18, 0.18) + t * speed * direction);
    // Left unwrapped so that end stays above start; an arc starting at 6.2 may end at 6.9, past a
    // full turn.
    arc.end = arc.start + keyedRange(key, index, "length", 0.28, 0.72);
    arc.alpha = keyedRange(key, index, "alpha", 0.08, 0.34);
    arc.width = clamp(keyedRange(key, index, "lineWidth", 1.15, 2.05) * widthFactor, 1.0, 2.8);
    set.arcs.push_back(arc);
  }
  return set;
}

}  // namespace podem
