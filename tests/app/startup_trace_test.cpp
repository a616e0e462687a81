// The start-up trace prints timed milestones only when PODEM_STARTUP_TRACE asks for them. Each case
// runs in its own process, as the trace reads the variable once.
#include "app/startup_trace.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace podem {
namespace {

TEST(StartupTraceDeathTest, WithTheVariableEachMarkPrintsItsTimes) {
  EXPECT_EXIT(
      {
        setenv("PODEM_STARTUP_TRACE", "1", 1);
        StartupTrace::mark("window");
        StartupTrace::mark("presenter");
        std::exit(0);
      },
      testing::ExitedWithCode(0),
      "^\\[startup\\] main began -?[0-9]+ ms after the process\n"
      "\\[startup\\] +0\\.0 ms \\(\\+ +0\\.0\\), processor +[0-9.]+ ms: window\n"
      "\\[startup\\] +[0-9.]+ ms \\(\\+ +[0-9.]+\\), processor +[0-9.]+ ms: presenter\n$");
}

TEST(StartupTraceDeathTest, WithoutTheVariableMarksAreSilent) {
  EXPECT_EXIT(
      {
        unsetenv("PODEM_STARTUP_TRACE");
        StartupTrace::mark("window");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace podem
