/*
 * Keeps at most one vibration per lane, working on a copy of the list that the caller stores back.
 */
#include "sim/orbit_pluck.h"

#include <algorithm>

namespace podem {
namespace {

constexpr double kImpactQuietTime = 0.65;
constexpr double kDeathStrengthCap = 3;
constexpr double kImpactStrengthCap = 1.2;

}  // namespace

const char* pluckKindName(PluckKind kind) {
  return kind == PluckKind::Death ? "death" : "impact";
}

std::vector<OrbitPluck> addPluck(const std::vector<OrbitPluck>& plucks, OrbitPluck pluck, double now) {
  std::vector<OrbitPluck> result = plucks;
  const auto existing =
      std::find_if(result.begin(), result.end(), [&](const OrbitPluck& p) { return p.lane == pluck.lane; });
  const bool recent = existing != result.end() && now - existing->at < kImpactQuietTime;
  // An earlier death also holds off impacts: a pluck of either kind made at 10 keeps its lane
  // until 10.65.
  if (pluck.kind == PluckKind::Impact && recent) return result;
  const double cap = pluck.kind == PluckKind::Death ? kDeathStrengthCap : kImpactStrengthCap;
  // A strength of 2 becomes 1.2 for an impact but stays 2 for a death.
  pluck.strength = std::clamp(pluck.strength, 0.0, cap);
  if (existing != result.end()) {
    *existing = pluck;
  } else {
    result.push_back(pluck);
  }
  return result;
}

}  // namespace podem
