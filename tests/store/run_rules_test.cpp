// Run rules: the launch settings that change how a run plays, written as launch pairs that read
// back to the same settings at either orbit count.
#include "store/run_rules.h"

#include <gtest/gtest.h>

#include "patterns/pattern_library.h"
#include "store/launch_parameters.h"

namespace podem {
namespace {

// Seed, comets and skyAt leave the rules alone, so a launch that sets them still yields no pairs.
TEST(RunRules, AnOrdinaryLaunchHasNone) {
  EXPECT_TRUE(
      runRulePairs(readLaunchSettings({{"seed", "x"}, {"comets", "1"}, {"skyAt", "9"}}, 0, patternIds()))
          .empty());
}

TEST(RunRules, RulesReadBackToTheSameSettings) {
  const LaunchPairs given = {{"pattern", "gauntlet"}, {"force", "bolt"}, {"rich", "1"},        {"star", "1"},
                             {"drift", "3, 1"},       {"warp", "2"},     {"hold", "rush,fire"}};
  for (const char* orbits : {"2", "3"}) {
    LaunchPairs launch = {{"orbits", orbits}};
    launch.insert(launch.end(), given.begin(), given.end());
    const LaunchSettings played = readLaunchSettings(launch, 0, patternIds());
    const LaunchPairs rules = runRulePairs(played);
    // Writing and recognising must agree: a key that runRulePairs emits but isRuleKey rejects
    // fails here.
    for (const auto& [key, value] : rules) EXPECT_TRUE(isRuleKey(key)) << key;
    // The orbit count goes in again by hand, ahead of the rules, so that both readings work with
    // the same count.
    LaunchPairs again = {{"orbits", orbits}};
    again.insert(again.end(), rules.begin(), rules.end());
    const LaunchSettings replayed = readLaunchSettings(again, 0, patternIds());
    // Settings are compared field by field, not the pairs as text, so a rule need not be spelled
    // as it was given, for instance with the space in "3, 1".
    EXPECT_EQ(replayed.forcedPatternId, played.forcedPatternId);
    EXPECT_EQ(replayed.forcedPickup, played.forcedPickup);
    EXPECT_EQ(replayed.forceRichBonus, played.forceRichBonus);
    EXPECT_EQ(replayed.forceStarBonus, played.forceStarBonus);
    EXPECT_EQ(replayed.driftLanes, played.driftLanes) << orbits;
    EXPECT_EQ(replayed.orbitWarpLanes, played.orbitWarpLanes);
    EXPECT_EQ(replayed.heldEffects, played.heldEffects);
  }
  EXPECT_FALSE(isRuleKey("skyAt"));
}

}  // namespace
}  // namespace podem
