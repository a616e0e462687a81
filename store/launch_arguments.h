// LaunchArguments: the desktop carrier of the launch parameters. The game's command line takes
// key=value, --key=value or --key (present with an empty value); --help lists every key and
// --version prints the game version. The host reads it once at start and hands the pairs to
// readLaunchSettings (and the "inset" reading).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/launch_settings.h"

namespace podem {

inline constexpr const char* kGameVersion = "0.8.1";

struct LaunchArguments {
  LaunchPairs pairs;                     // known keys only, in command-line order
  std::vector<std::string> unknownKeys;  // ignored
  bool help = false;
  bool version = false;
};

// The arguments after the program name.
LaunchArguments parseLaunchArguments(const std::vector<std::string>& arguments);

// Every key with its meaning, one per line, for --help.
std::string launchHelp();

// Prints the help or version text to `out`, or one line naming the ignored keys to `err`.
// True when the program should exit instead of starting (help or version asked for).
bool announceLaunchArguments(const LaunchArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace podem
