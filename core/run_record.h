// RunRecord: a finished run as the session hands it to the hall of fame. Its seed, orbit
// count, difficulty, taps and the launch rules it was played under replay the run exactly; the
// frames it lasted let a replay confirm that it ended where the run did.
#pragma once

#include <string>
#include <vector>

#include "core/launch_settings.h"

namespace podem {

struct RunRecord {
  int score = 0;
  std::string seed;
  int orbits = 3;
  std::string difficulty = "pilot";
  std::string version;
  double runTime = 0;
  int patterns = 0;
  int stars = 0;
  std::string death = "UNKNOWN";
  std::vector<int> taps;
  int frames = 0;     // run frames played until the craft was destroyed
  LaunchPairs rules;  // the launch pairs that changed how the run played; set by the controller
};

}  // namespace podem
