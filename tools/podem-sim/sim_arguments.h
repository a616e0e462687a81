// SimArguments: the command line of podem-sim, parsed strictly; a bad argument is reported as
// one line and the runner exits with status 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/launch_settings.h"

namespace podem {

inline constexpr const char* kSimUsage =
    "usage: podem-sim [--seed=TEXT] [--orbits=2|3] [--difficulty=cadet|pilot|singularity] "
    "[--taps=F1,F2,...] [--steps=N] [--best=N] [--launch=KEY=VALUE ...] [--events] [--autopilot]";

struct SimArguments {
  LaunchPairs launchPairs;  // in command-line order; later pairs win
  std::string difficulty = "pilot";
  std::vector<int> taps;
  long long steps = 36000;
  bool events = false;
  bool autopilot = false;  // taps by itself as well as at the listed frames
};

struct SimArgumentsResult {
  std::optional<SimArguments> arguments;
  std::string error;  // set when arguments is absent
};

SimArgumentsResult parseSimArguments(const std::vector<std::string>& args);

}  // namespace podem
