/*
 * Writes the rule settings back as launch pairs and tells which keys are such rules. runRulePairs
 * adds a pair only for a setting that is present, true or not empty, so a run without rules gives
 * an empty list.
 */
#include "store/run_rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/lane.h"

namespace podem {

namespace {

// The same keys that runRulePairs writes: a new rule has to be added in both places, or isRuleKey
// will not know it.
constexpr std::array<std::string_view, 7> kRuleKeys = {"pattern", "force", "rich", "star",
                                                       "drift",   "warp",  "hold"};

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

// "far,inner" becomes "3,1".
std::string laneNumbers(const std::vector<std::string>& names) {
  std::vector<std::string> numbers;
  for (const std::string& name : names) {
    // Lane values count from zero and the written numbers from one; a name laneFromName does not
    // know is dropped.
    if (const auto lane = laneFromName(name)) numbers.push_back(std::to_string(static_cast<int>(*lane) + 1));
  }
  return joined(numbers);
}

}  // namespace

LaunchPairs runRulePairs(const LaunchSettings& settings) {
  LaunchPairs pairs;
  if (settings.forcedPatternId) pairs.emplace_back("pattern", *settings.forcedPatternId);
  if (settings.forcedPickup) pairs.emplace_back("force", *settings.forcedPickup);
  if (settings.forceRichBonus) pairs.emplace_back("rich", "1");
  if (settings.forceStarBonus) pairs.emplace_back("star", "1");
  if (!settings.driftLanes.empty()) pairs.emplace_back("drift", laneNumbers(settings.driftLanes));
  if (!settings.orbitWarpLanes.empty()) pairs.emplace_back("warp", laneNumbers(settings.orbitWarpLanes));
  if (!settings.heldEffects.empty()) pairs.emplace_back("hold", joined(settings.heldEffects));
  return pairs;
}

bool isRuleKey(std::string_view key) {
  return std::find(kRuleKeys.begin(), kRuleKeys.end(), key) != kRuleKeys.end();
}

}  // namespace podem
