// Hazard: one placed arc of the current pattern. The generator fills the timing fields, the
// session the angular ones; the collision and graze tests in sim/ read it every step, and the
// presentation draws it from the snapshot.
#pragma once

#include <optional>
#include <string>

#include "core/lane.h"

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

}  // namespace podem
