// The geometry the session tests every hazard with each step: collision (radial band and angular
// arc during the strike interval) and graze (a near miss outside the band, within reach in angle
// and time), and the placement of a generated hazard on its orbit.
#pragma once

#include <optional>
#include <string>

#include "core/game_config.h"
#include "core/hazard.h"

namespace podem {

// The craft as the tests see it.
struct CraftPosition {
  double angle = 0;
  double radius = 0;
  double angularSpeed = 0;
};

struct Graze {
  std::string hazardId;
  double closeness = 0;
  double angle = 0;
  double radius = 0;
};

// The angular part of the collision test (the bolt uses it alone).
bool onArc(const Hazard& hazard, double angle, const PlayerConfig& player);
bool collides(const Hazard& hazard, const CraftPosition& craft, double runTime, const PlayerConfig& player);
std::optional<Graze> grazeTest(const CraftPosition& craft, const Hazard& hazard, double runTime,
                               const GameConfig& config);
// Places a generated hazard on its orbit where the craft (angle, signed speed omega) will be
// at the hazard's arrival, allowing for the arc's own sweep on a sweeping lane.
void placeHazard(Hazard& hazard, double craftAngle, double omega, double now, bool sweeping,
                 const HazardConfig& config);

// 1 to 3 points with the shipped values; halves round up.
int grazePoints(double closeness, const GrazeConfig& graze);

}  // namespace podem
