// Hazard: one placed arc of the current pattern, and the geometry the session tests it with
// every step: collision (radial band and angular arc during the strike interval) and graze
// (a near miss outside the band, within reach in angle and time). The generator fills the
// timing fields, the session the angular ones.
#pragma once

#include <optional>
#include <string>

#include "patterns/pattern_library.h"
#include "sim/game_config.h"
#include "sim/lane.h"

namespace podem {

struct Hazard {
  std::string id;
  std::string patternId;
  Lane lane = Lane::Inner;
  LaneRef laneRef = LaneRef::A;
  double localAt = 0;
  double at = 0;
  double startTime = 0;
  double endTime = 0;
  double width = 0;
  double visibleDeadline = 0;
  double angle = 0;
  double angleWidth = 0;
  std::optional<double> angularDrift;  // sweeping lanes only
  bool visibleEmitted = false;
  bool grazed = false;
};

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
