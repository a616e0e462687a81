// Reading the launch parameters: the flat key/value text pairs of the command line become the
// LaunchSettings record. Reading never fails: every rejected value falls back to its default.
// The controller and the headless tools read them once at start.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/launch_settings.h"

namespace podem {

// `patternIds` lists the pattern ids the "pattern" key accepts.
LaunchSettings readLaunchSettings(const LaunchPairs& pairs, double launchTimeMs,
                                  const std::vector<std::string>& patternIds);

// The line the controller prints at start when the seed was drawn from the launch time.
std::string freshSeedLine(const std::string& seed);

// Absent when the key is missing or keeps no usable number.
std::optional<InsetOverride> readInsetOverride(const LaunchPairs& pairs);

// Seconds of sky time for a SkyMoment name ("halo", "fall", "comet", "aurora", "saucer",
// "eyes", "fog"); absent for any other text.
std::optional<double> skyMomentTime(std::string_view name);

}  // namespace podem
