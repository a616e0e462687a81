// RunArguments: the options that choose a headless run — seed, orbit count, preset, taps or the
// autopilot, steps, launch keys — shared by podem-sim and podem-render, parsed strictly; a bad
// argument is reported as one line and the tool exits with status 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/launch_settings.h"

namespace podem {

inline constexpr const char* kRunOptionsUsage =
    "[--seed=TEXT] [--orbits=2|3] [--difficulty=cadet|pilot|singularity] "
    "[--taps=F1,F2,...] [--steps=N] [--best=N] [--launch=KEY=VALUE ...] [--events] [--autopilot]";

struct RunArguments {
  LaunchPairs launchPairs;  // in command-line order; later pairs win
  std::string difficulty = "pilot";
  std::vector<int> taps;
  long long steps = 36000;
  bool events = false;
  bool autopilot = false;  // taps by itself as well as at the listed frames
};

struct RunArgumentsResult {
  std::optional<RunArguments> arguments;
  std::string error;  // set when arguments is absent
};

RunArgumentsResult parseRunArguments(const std::vector<std::string>& args);

}  // namespace podem
