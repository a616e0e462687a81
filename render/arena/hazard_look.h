#pragma once
// HazardLook: the visual life of one hazard arc at a moment — hidden, a faint scattered telegraph,
// charging into a solid arc, active, fading after it passes. Pure; used by the hazard layer.
#include <string_view>

#include "core/game_config.h"

namespace podem {

struct HazardLook {
  std::string_view state = "hidden";  // "hidden", "spawning", "charging", "active", "expired"
  double progress = 0;                // 0…1 over the whole visible life
  double alpha = 0;
  double charge = 0;   // how gathered and solid the shards are
  double scatter = 1;  // how far the shards stray

  static HazardLook at(double t, double startTime, double endTime, const HazardConfig& timing);
};

}  // namespace podem
