// Run rules: the launch pairs that change how a run plays — a forced pattern or pickup, rich or
// star bonuses, drifting or warped lanes, held power-ups — written back from the LaunchSettings,
// so a run kept in the hall replays under the rules it was played with. The controller stores
// them with a placed run; a replay reads them back with the launch parameter reader.
#pragma once

#include <string_view>

#include "core/launch_settings.h"

namespace podem {

// Only the rules that differ from an ordinary launch, in a fixed key order. Lanes are written
// by their number among all three lanes, so they read back the same at either orbit count.
LaunchPairs runRulePairs(const LaunchSettings& settings);

// "pattern", "force", "rich", "star", "drift", "warp" or "hold".
bool isRuleKey(std::string_view key);

}  // namespace podem
