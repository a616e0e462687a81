/*
 * Covers the reading of launch parameters, given as key and value pairs, into typed settings.
 * Nearly every test passes pairs through the read helper and compares the resulting fields. The
 * rules they pin down are that bad values fall back instead of failing, that a later pair replaces
 * an earlier one with the same key, and that numbers outside their range are dropped. Insets have
 * a reader of their own, and the last test feeds random bytes to both readers.
 */
#include "store/launch_parameters.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "patterns/pattern_library.h"

namespace podem {
namespace {

using Lanes = std::vector<std::string>;

// The launch time matters only to tests that ask for a fresh seed, so the others take a fixed one.
LaunchSettings read(const LaunchPairs& pairs, double launchTimeMs = 1.7e12) {
  return readLaunchSettings(pairs, launchTimeMs, patternIds());
}

TEST(LaunchSettings, NoParametersGiveDefaults) {
  LaunchSettings settings = read({});
  EXPECT_EQ(settings.seed, "podem-demo");
  EXPECT_EQ(settings.orbitCount, 3);
  EXPECT_TRUE(settings.orbitEcho && settings.aurora && settings.saucer && settings.stringPluck &&
              settings.fog && settings.crt);
  EXPECT_FALSE(settings.fastGlow || settings.orbitBreath || settings.comets || settings.eyes ||
               settings.halo || settings.noGpuPasses || settings.perf || settings.perfSync || settings.debug);
  EXPECT_FALSE(settings.forcedPatternId || settings.forcedPickup || settings.bestScore ||
               settings.signPlace || settings.signalStep || settings.glowBands || settings.pixelCap ||
               settings.maxAspect);
  EXPECT_TRUE(settings.driftLanes.empty() && settings.orbitWarpLanes.empty() && settings.heldEffects.empty());
  EXPECT_EQ(settings.skyOffset, 0);
  EXPECT_FALSE(settings.reportingOff);
  EXPECT_FALSE(settings.freshSeed);
  EXPECT_FALSE(settings.orbitsGiven);
}

TEST(LaunchSettings, SeedZeroIsDrawnFromTheLaunchMillisecond) {
  LaunchSettings first = read({{"seed", "0"}}, 1765650000123.0);
  // The fraction of a millisecond is cut off, so .0 and .9 give the same seed, while the next
  // millisecond gives another.
  LaunchSettings sameMillisecond = read({{"seed", "0"}}, 1765650000123.9);
  LaunchSettings later = read({{"seed", "0"}}, 1765650000124.0);
  EXPECT_EQ(first.seed, "run-mj4mf7cr");  // 1765650000123 in base 36
  EXPECT_EQ(first.seed, sameMillisecond.seed);
  EXPECT_NE(first.seed, later.seed);
  EXPECT_TRUE(first.freshSeed);
  EXPECT_EQ(freshSeedLine(first.seed),
            "[podem] seed=run-mj4mf7cr \u2014 put it in the address bar to play this run again");
}

TEST(LaunchSettings, SeedValues) {
  struct Case {
    LaunchPairs pairs;
    std::string seed;
  };
  // An empty seed means the default. Other text is kept as typed, spaces included, so " 00 " is a
  // plain seed and does not ask for a fresh one.
  const Case cases[] = {
      {{{"seed", ""}}, "podem-demo"},
      {{{"seed", "abc"}}, "abc"},
      {{{"seed", " 00 "}}, " 00 "},
      {{{"seed", "first"}, {"seed", "second"}}, "second"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.pairs).seed, c.seed) << c.pairs.back().second;
}

TEST(LaunchSettings, OrbitCountsAndLaneLists) {
  struct Case {
    LaunchPairs pairs;
    int orbits;
    Lanes drift;
    Lanes warp;
  };
  // Lane numbers 1, 2 and 3 stand for inner, outer and far. The typed order is kept, while
  // repeats, unknown numbers and lanes beyond the orbit count are dropped: with two orbits
  // "3,1,3,9" leaves only inner. An orbit count other than 2 or 3 becomes 3.
  const Case cases[] = {
      {{{"orbits", "1"}}, 3, {}, {}},
      {{{"orbits", "4"}}, 3, {}, {}},
      {{{"orbits", "two"}}, 3, {}, {}},
      {{{"orbits", "2"}, {"drift", "1,2"}}, 2, {"inner", "outer"}, {}},
      {{{"orbits", "2"}, {"drift", "3,1,3,9"}}, 2, {"inner"}, {}},
      {{{"orbits", "3x"}, {"drift", " 3 , 1,3,9"}}, 3, {"far", "inner"}, {}},
      {{{"warp", "2,2,x,0,-1,1"}}, 3, {}, {"outer", "inner"}},
      {{{"warp", ""}}, 3, {}, {}},
  };
  for (const Case& c : cases) {
    LaunchSettings settings = read(c.pairs);
    EXPECT_EQ(settings.orbitCount, c.orbits) << c.pairs.front().second;
    // The flag records that the key was present, so it is set even for a refused value such as
    // "4".
    EXPECT_EQ(settings.orbitsGiven, c.pairs.front().first == "orbits") << c.pairs.front().second;
    EXPECT_EQ(settings.driftLanes, c.drift) << c.pairs.back().second;
    EXPECT_EQ(settings.orbitWarpLanes, c.warp) << c.pairs.back().second;
  }
}

TEST(LaunchSettings, SkyOffset) {
  struct Case {
    std::string value;
    double offset;
  };
  // A value is either an exact, case-sensitive name with its own offset or a number, of which the
  // leading part counts: "12.5s" gives 12.5. Negative, unreadable and overflowing values such as
  // "1e400" give 0.
  const Case cases[] = {{"saucer", 52.35}, {"halo", 8},   {"fall", 6.75}, {"comet", 14.2}, {"aurora", 27.5},
                        {"eyes", 42.25},   {"fog", 36.5}, {"-4", 0},      {"abc", 0},      {"", 0},
                        {"12.5s", 12.5},   {"0", 0},      {"1e400", 0},   {"Saucer", 0}};
  for (const Case& c : cases) EXPECT_EQ(read({{"skyAt", c.value}}).skyOffset, c.offset) << c.value;
}

TEST(LaunchSettings, RangedNumbers) {
  struct Case {
    std::string key;
    std::string value;
    std::optional<double> kept;
  };
  // A number outside its range is dropped, not pulled to the nearest limit: 3.01 for "aspect"
  // leaves the setting empty. Trailing text is ignored, so "57pts" gives 57, and whole-number
  // settings cut the fraction, so "32.9" gives 32.
  const Case cases[] = {
      {"aspect", "1.2", std::nullopt},
      {"aspect", "1.35", 1.35},
      {"aspect", "3", 3},
      {"aspect", "3.01", std::nullopt},
      {"px", "0.25", std::nullopt},
      {"px", "0.5", 0.5},
      {"px", "2x", 2},
      {"px", "4.5", std::nullopt},
      {"signal", "0", std::nullopt},
      {"signal", "16", 16},
      {"signal", "17", std::nullopt},
      {"soft", "32.9", 32},
      {"soft", "x3", std::nullopt},
      {"best", "-1", std::nullopt},
      {"best", "0", 0},
      {"best", "57pts", 57},
      {"best", "99999999999", std::nullopt},
      {"sign", "3", 3},
      {"sign", "", std::nullopt},
  };
  for (const Case& c : cases) {
    LaunchSettings settings = read({{c.key, c.value}});
    // The settings differ in type, so each is widened to an optional double for one shared
    // comparison. It stays empty when the setting was dropped.
    std::optional<double> got;
    if (c.key == "aspect") got = settings.maxAspect;
    if (c.key == "px") got = settings.pixelCap;
    if (c.key == "signal" && settings.signalStep) got = *settings.signalStep;
    if (c.key == "soft" && settings.glowBands) got = *settings.glowBands;
    if (c.key == "best" && settings.bestScore) got = *settings.bestScore;
    if (c.key == "sign" && settings.signPlace) got = *settings.signPlace;
    EXPECT_EQ(got, c.kept) << c.key << "=" << c.value;
  }
}

TEST(LaunchSettings, SwitchesReadOnlyTheirExactValues) {
  struct Case {
    LaunchPairs pairs;
    // A pointer to the member lets one table check many different switches.
    bool LaunchSettings::*field;
    bool expected;
  };
  // Switches that start on go off only for exactly "0", so "no" leaves the echo on. Those that
  // start off need their exact word: "true" does not turn on debug, nor "01" the star bonus. An
  // empty "perf" counts as on.
  const Case cases[] = {
      {{{"debug", "1"}}, &LaunchSettings::debug, true},
      {{{"debug", "true"}}, &LaunchSettings::debug, false},
      {{{"glow", "fast"}}, &LaunchSettings::fastGlow, true},
      {{{"glow", "1"}}, &LaunchSettings::fastGlow, false},
      {{{"echo", "0"}}, &LaunchSettings::orbitEcho, false},
      {{{"echo", "no"}}, &LaunchSettings::orbitEcho, true},
      {{{"crt", "0"}}, &LaunchSettings::crt, false},
      {{{"fog", "0"}, {"fog", "1"}}, &LaunchSettings::fog, true},
      {{{"perf", ""}}, &LaunchSettings::perf, true},
      {{{"perf", "0"}}, &LaunchSettings::perf, false},
      {{{"perf", "sync"}}, &LaunchSettings::perfSync, true},
      {{{"perf", "1"}}, &LaunchSettings::perfSync, false},
      {{{"rich", "1"}}, &LaunchSettings::forceRichBonus, true},
      {{{"star", "01"}}, &LaunchSettings::forceStarBonus, false},
      {{{"nogl", "1"}}, &LaunchSettings::noGpuPasses, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(read(c.pairs).*c.field, c.expected) << c.pairs.front().first << "=" << c.pairs.front().second;
}

TEST(LaunchSettings, ForcedPickupAndPatternAndHeldEffects) {
  EXPECT_EQ(read({{"force", "resonance"}}).forcedPickup, "resonance");
  EXPECT_FALSE(read({{"force", "Bonus"}}).forcedPickup);
  EXPECT_EQ(read({{"pattern", "gauntlet"}}).forcedPatternId, "gauntlet");
  // An id that is not among the known patterns is ignored instead of being passed on.
  EXPECT_FALSE(read({{"pattern", "no_such_pattern"}}).forcedPatternId);
  // Spaces round a name are trimmed, the repeated "rush" is kept once and the unknown "bolt" is
  // dropped.
  EXPECT_EQ(read({{"hold", "rush, fire,rush,bolt"}}).heldEffects, (Lanes{"rush", "fire"}));
  EXPECT_EQ(read({{"hold", ",,slowmo"}}).heldEffects, (Lanes{"slowmo"}));
}

TEST(LaunchSettings, ReportingOffWhenDebugSeedOrPatternIsGivenAtAll) {
  // Presence alone decides here, so even an empty value or "0" turns reporting off.
  for (const char* key : {"debug", "seed", "pattern"}) {
    EXPECT_TRUE(read({{key, ""}}).reportingOff) << key;
    EXPECT_TRUE(read({{key, "0"}}).reportingOff) << key;
  }
  EXPECT_FALSE(read({{"orbits", "2"}, {"glow", "fast"}}).reportingOff);
}

TEST(LaunchSettings, InsetShorthand) {
  struct Case {
    std::string value;
    std::optional<std::array<double, 4>> sides;
  };
  // Sides follow the CSS order of top, right, bottom, left. One number fills all four, two give
  // vertical and horizontal, three reuse the right side for the left, and a fifth is ignored. Bad
  // entries are removed before this filling: "a,-2,5,1e999,6" leaves 5 and 6, hence 5, 6, 5, 6.
  // With no good number there is no override.
  const Case cases[] = {
      {"10,20", std::array<double, 4>{10, 20, 10, 20}},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"7", std::array<double, 4>{7, 7, 7, 7}},
      {"1,2,3", std::array<double, 4>{1, 2, 3, 2}},
      {"1, 2, 3, 4, 5", std::array<double, 4>{1, 2, 3, 4}},
      {"a,-2,5,1e999,6", std::array<double, 4>{5, 6, 5, 6}},
  };
  for (const Case& c : cases) {
    auto inset = readInsetOverride({{"inset", c.value}});
    ASSERT_EQ(inset.has_value(), c.sides.has_value()) << c.value;
    // Both sides are empty here, and reading the sides of a missing inset would be undefined.
    if (!inset) continue;
    EXPECT_EQ((std::array<double, 4>{inset->top, inset->right, inset->bottom, inset->left}), *c.sides)
        << c.value;
  }
  EXPECT_FALSE(readInsetOverride({{"orbits", "2"}}));
}

// Arbitrary bytes under every key never break the reader or its ranges.
TEST(LaunchSettings, ArbitraryValuesStayInRange) {
  const char* keys[] = {"debug",  "seed",   "pattern", "orbits", "drift",  "force",  "rich",   "star",
                        "glow",   "breath", "echo",    "warp",   "aurora", "comets", "saucer", "eyes",
                        "string", "halo",   "fog",     "skyAt",  "nogl",   "perf",   "best",   "sign",
                        "signal", "soft",   "px",      "aspect", "crt",    "hold",   "inset"};
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // The characters are chosen to form signs, exponents, lists, "inf" and broken UTF-8.
  const std::string alphabet("0123456789.,-+eE x\xff\xc3\x00inf", 24);
  // The fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    LaunchPairs pairs;
    for (const char* key : keys) {
      // Lengths run from 0 to 11, so empty values come up as well.
      std::string value(random() % 12, ' ');
      for (char& c : value) c = alphabet[random() % alphabet.size()];
      pairs.emplace_back(key, value);
    }
    LaunchSettings settings = readLaunchSettings(pairs, 1e12, patternIds());
    ASSERT_TRUE(settings.orbitCount == 2 || settings.orbitCount == 3);
    ASSERT_TRUE(std::isfinite(settings.skyOffset) && settings.skyOffset >= 0);
    // Repeats and lanes beyond the orbit count are dropped, which leaves at most one entry per
    // orbit.
    ASSERT_LE(settings.driftLanes.size(), static_cast<size_t>(settings.orbitCount));
    // A missing value passes, since dropping is the right answer to a bad number; only a kept one
    // must lie within the limits.
    auto within = [](auto value, double low, double high) {
      return !value || (*value >= low && *value <= high);
    };
    ASSERT_TRUE(within(settings.pixelCap, 0.5, 4));
    ASSERT_TRUE(within(settings.maxAspect, 1.35, 3));
    ASSERT_TRUE(within(settings.signalStep, 1, 16));
    ASSERT_TRUE(within(settings.glowBands, 1, 32));
    ASSERT_TRUE(within(settings.bestScore, 0, INT_MAX));
    if (auto inset = readInsetOverride(pairs)) {
      for (double side : {inset->top, inset->right, inset->bottom, inset->left}) {
        ASSERT_TRUE(std::isfinite(side) && side >= 0);
      }
    }
  }
}

}  // namespace
}  // namespace podem
