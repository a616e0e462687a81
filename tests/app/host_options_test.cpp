/*
 * Checks how command-line arguments are split between the host's own --frames and --screenshot
 * options and the launch parameters handed on to the game.
 */
#include "app/host_options.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(HostOptionsTest, ReadsFramesAndScreenshotAndLeavesLaunchParametersAlone) {
  // The argument --orbits=3 is shaped like a host option but still passes through, and the
  // leftovers keep their given order.
  const HostOptions options =
      HostOptions::parse({"seed=abc", "--frames=30", "--orbits=3", "--screenshot=/tmp/a b.png", "debug"});
  EXPECT_EQ(options.frames, 30);
  EXPECT_EQ(options.screenshot, "/tmp/a b.png");
  EXPECT_EQ(options.launchParameters, (std::vector<std::string>{"seed=abc", "--orbits=3", "debug"}));
}

TEST(HostOptionsTest, NothingGivenMeansRunUntilClosed) {
  const HostOptions options = HostOptions::parse({});
  EXPECT_FALSE(options.frames);
  EXPECT_TRUE(options.screenshot.empty());
}

TEST(HostOptionsTest, HelpAndVersionAreLeftToTheLaunchParameters) {
  EXPECT_EQ(HostOptions::parse({"--help", "--version"}).launchParameters,
            (std::vector<std::string>{"--help", "--version"}));
}

TEST(HostOptionsTest, MalformedHostOptionsAreRefusedWithAMessage) {
  // A known option name with a missing or bad value throws; it does not slip through as a launch
  // parameter.
  for (const char* argument : {"--frames=0", "--frames=-3", "--frames=ten", "--frames=5x", "--frames",
                               "--screenshot", "--frames=", "--screenshot="}) {
    EXPECT_THROW(HostOptions::parse({argument}), std::invalid_argument) << argument;
  }
}

TEST(HostOptionsTest, SimilarLookingParametersAreNotHostOptions) {
  // The leading dashes and the exact name are both required, so all three arguments pass through.
  const HostOptions options = HostOptions::parse({"frames=3", "--framesx=3", "screenshot=x.png"});
  EXPECT_FALSE(options.frames);
  EXPECT_TRUE(options.screenshot.empty());
  EXPECT_EQ(options.launchParameters.size(), 3u);
}

}  // namespace
}  // namespace podem
