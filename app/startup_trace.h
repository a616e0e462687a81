// StartupTrace: start-up milestones for measuring how long the first frame takes. With the
// environment variable PODEM_STARTUP_TRACE set (not empty), each mark prints one line to stderr,
// "[startup] <ms since main> ms (+<ms since the previous mark>) <milestone>"; the first line also
// says how long the process ran before main (loading and linking its libraries; coarse, from the
// kernel's start time in clock ticks). Without the variable a mark costs one branch. Used by the
// executable's start-up and the desktop host.
#pragma once

#include <string_view>

namespace podem {

class StartupTrace {
 public:
  static void mark(std::string_view milestone);
};

}  // namespace podem
