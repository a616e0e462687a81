/*
 * Compares a hazard's arc with the craft in radius, angle and time, and places new arcs so that
 * the two meet at the arrival time. Collision and graze use the same radial band and the same half
 * arc, so a graze begins where the band ends and one craft position cannot be both. The tests only
 * read their arguments; placement writes to the hazard it is given.
 */
#include "sim/hazard_collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/angles.h"

namespace podem {
namespace {

// The collision band reaches this far beyond the craft's own radius.
constexpr double kBandMargin = 5;
constexpr double kMinArcAngle = 0.14;

// Half the arc plus the craft's radius as an angle on that lane: radius 10 on a lane of radius 200
// adds 0.05. The divisor is held at 1 or more.
double halfArc(const Hazard& hazard, double laneRadiusValue, const PlayerConfig& player) {
  return hazard.angleWidth / 2 + player.playerRadius / std::max(1.0, laneRadiusValue);
}

}  // namespace

bool onArc(const Hazard& hazard, double angle, const PlayerConfig& player) {
  return shortestAngularDistance(angle, hazard.angle) <=
         halfArc(hazard, laneRadius(hazard.lane, player), player);
}

bool collides(const Hazard& hazard, const CraftPosition& craft, double runTime, const PlayerConfig& player) {
  if (runTime < hazard.startTime || runTime > hazard.endTime) return false;
  const double r = laneRadius(hazard.lane, player);
  if (std::abs(craft.radius - r) > player.playerRadius + kBandMargin) return false;
  return onArc(hazard, craft.angle, player);
}

std::optional<Graze> grazeTest(const CraftPosition& craft, const Hazard& hazard, double runTime,
                               const GameConfig& config) {
  const double r = laneRadius(hazard.lane, config.player);
  const double band = config.player.playerRadius + kBandMargin;
  const double g = std::abs(craft.radius - r) - band;
  // At zero or below the craft is inside the band, which is the collision test's matter.
  if (!(g > 0 && g < config.graze.window)) return std::nullopt;
  const double h = halfArc(hazard, r, config.player);
  const double l = std::max(0.0, shortestAngularDistance(craft.angle, hazard.angle) - h);
  // The sum of both speeds whatever their directions, so this is the fastest the gap could close.
  const double c = std::abs(craft.angularSpeed) + std::abs(hazard.angularDrift.value_or(0));
  double tauAngle = 0;
  if (c > 0) {
    tauAngle = l / c;
  } else if (l > 0) {
    // A gap with no motion never closes; infinity makes the tau test below reject it.
    tauAngle = std::numeric_limits<double>::infinity();
  }
  double tauTime = 0;
  if (runTime < hazard.startTime) tauTime = hazard.startTime - runTime;
  if (runTime > hazard.endTime) tauTime = runTime - hazard.endTime;
  const double tau = std::max(tauAngle, tauTime);
  const double a = std::max(0.0, config.graze.approach);
  // An approach of 0 rejects everything here, so the division by a below never sees zero.
  if (!(tau < a)) return std::nullopt;
  // The weaker nearness counts: g at a quarter of the window gives 0.75, tau at half of a gives
  // 0.5, so closeness is 0.5.
  const double closeness = std::min(1 - g / config.graze.window, 1 - tau / a);
  return Graze{hazard.id, closeness, craft.angle, craft.radius};
}

void placeHazard(Hazard& hazard, double craftAngle, double omega, double now, bool sweeping,
                 const HazardConfig& config) {
  const double delta = sweeping ? -omega * config.driftSpeedRatio : 0;
  // The arc starts shifted back by its own drift. With omega 2, ratio 0.5 and arrival in 3 s,
  // delta is -1 and the arc starts 9 ahead; it drifts back 3 while the craft advances 6, and they
  // meet.
  hazard.angle = normalizeAngle(craftAngle + (omega - delta) * (hazard.at - now));
  hazard.angleWidth = std::max(kMinArcAngle, hazard.width * (std::abs(omega) + std::abs(delta)));
  if (delta != 0) hazard.angularDrift = delta;
  hazard.visibleDeadline = std::min(hazard.visibleDeadline, hazard.startTime - config.telegraphLeadTime);
  hazard.visibleEmitted = false;
}

int grazePoints(double closeness, const GrazeConfig& graze) {
  const double c = std::clamp(closeness, 0.0, 1.0);
  const double span = graze.maxPoints - graze.minPoints;
  // With 1 to 3 points, closeness 0.25 gives 0.5 of the span of 2, which rounds up to 1, so it
  // pays 2.
  const int rounded = static_cast<int>(std::floor(c * span + 0.5));
  return std::min(graze.maxPoints, graze.minPoints + rounded);
}

}  // namespace podem
