/*
 * Follows command-line words on their way to the launch settings. Parsing sorts them into known
 * pairs, unknown keys and requests for help or the version. The announcement prints what the user
 * should see and returns true for help or version, and the known pairs go on to
 * readLaunchSettings.
 */
#include "store/launch_arguments.h"

#include <gtest/gtest.h>

#include <sstream>

#include "patterns/pattern_library.h"
#include "store/launch_parameters.h"

namespace podem {
namespace {

TEST(LaunchArguments, AcceptsThreeForms) {
  // The split is at the first equals sign, so "skyAt=a=b" keeps "a=b". A bare "--debug" gets an
  // empty value.
  LaunchArguments parsed =
      parseLaunchArguments({"seed=abc", "--orbits=2", "--debug", "skyAt=a=b", "--perf=", "hold=rush, fire"});
  const LaunchPairs expected = {{"seed", "abc"},  {"orbits", "2"}, {"debug", ""},
                                {"skyAt", "a=b"}, {"perf", ""},    {"hold", "rush, fire"}};
  EXPECT_EQ(parsed.pairs, expected);
  EXPECT_TRUE(parsed.unknownKeys.empty());
  EXPECT_FALSE(parsed.help || parsed.version);
}

TEST(LaunchArguments, UnknownKeysAreIgnoredWithOneLine) {
  // Keys are case-sensitive, so "Seed" is unknown. A word with no usable key is reported whole,
  // like "=x".
  LaunchArguments parsed = parseLaunchArguments({"--colour=red", "orbits=2", "Seed=1", "=x", "--", "-x"});
  EXPECT_EQ(parsed.pairs, (LaunchPairs{{"orbits", "2"}}));
  EXPECT_EQ(parsed.unknownKeys, (std::vector<std::string>{"colour", "Seed", "=x", "--", "-x"}));
  std::ostringstream out, err;
  EXPECT_FALSE(announceLaunchArguments(parsed, out, err));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "podem: ignoring unknown launch parameters: colour Seed =x -- -x\n");
}

TEST(LaunchArguments, HelpListsEveryKeyAndVersionPrintsTheNumber) {
  std::ostringstream out, err;
  EXPECT_TRUE(announceLaunchArguments(parseLaunchArguments({"--version"}), out, err));
  EXPECT_EQ(out.str(), "0.8.1\n");
  // Drop the version text, so that the help is checked alone.
  out.str("");
  // Help wins over the unknown word, which gets no warning here.
  EXPECT_TRUE(announceLaunchArguments(parseLaunchArguments({"--help", "bogus"}), out, err));
  EXPECT_EQ(err.str(), "");
  const char* keys[] = {"debug",  "seed",   "pattern", "orbits", "drift",  "force",  "rich",   "star",
                        "glow",   "breath", "echo",    "warp",   "aurora", "comets", "saucer", "eyes",
                        "string", "halo",   "fog",     "skyAt",  "nogl",   "perf",   "best",   "sign",
                        "signal", "soft",   "px",      "aspect", "crt",    "hold",   "inset",  "replay"};
  // The line break, indent and trailing space make the match a key's own line, not a mention
  // inside a description.
  for (const char* key : keys)
    EXPECT_NE(out.str().find(std::string("\n  ") + key + " "), std::string::npos) << key;
}

TEST(LaunchArguments, CarriesPairsIntoTheSettings) {
  LaunchSettings settings = readLaunchSettings(
      parseLaunchArguments({"--orbits=2", "orbits=3x", "--comets=1", "--seed"}).pairs, 0, patternIds());
  EXPECT_EQ(settings.orbitCount, 3);
  EXPECT_TRUE(settings.comets);
  EXPECT_EQ(settings.seed, "podem-demo");
  EXPECT_TRUE(settings.reportingOff);
}

}  // namespace
}  // namespace podem
