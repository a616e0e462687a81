// RunRecord: a finished run as the session hands it to the hall of fame. Its seed, orbit
// count, difficulty and taps are enough to replay the run exactly.
#pragma once

#include <string>
#include <vector>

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
};

}  // namespace podem
