/*
 * Turns run options into a RunArguments, one argument at a time, stopping at the first that is
 * refused. Seed, orbits, best and launch options are collected as key and value texts in
 * launchPairs, while the others set fields directly. Repeating an option therefore adds another
 * pair in the first group but replaces the earlier value in the second.
 */
#include "tools/run_arguments/run_arguments.h"

#include <string_view>

#include "core/game_config.h"
#include "core/number_text.h"

namespace podem {
namespace {

// Empty text is a valid empty list. For "3,10" the first pass reads 3 and moves start to 2, the
// second reads 10 and moves start to 5, past the end. The order and any duplicates are kept.
std::optional<std::vector<int>> parseTaps(std::string_view text) {
  std::vector<int> taps;
  if (text.empty()) return taps;
  std::size_t start = 0;
  // Using <= lets a trailing comma produce one last empty piece, which goes through the number
  // check instead of being dropped silently.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const auto frame = readWholeNumber(text.substr(start, comma - start));
    if (!frame || *frame > 2147483647) return std::nullopt;
    taps.push_back(static_cast<int>(*frame));
    start = comma + 1;
  }
  return taps;
}

// Applies one "--name=value" (or flag) argument; returns an error text or empty.
std::string apply(const std::string& arg, RunArguments& out) {
  if (arg == "--events" || arg == "--autopilot") {
    (arg == "--events" ? out.events : out.autopilot) = true;
    return {};
  }
  const std::size_t eq = arg.find('=');
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return "unknown argument " + arg;
  const std::string name = arg.substr(2, eq - 2);
  const std::string value = arg.substr(eq + 1);
  if (name == "seed") {
    out.launchPairs.emplace_back("seed", value);
  } else if (name == "orbits") {
    if (value != "2" && value != "3") return "--orbits must be 2 or 3";
    out.launchPairs.emplace_back("orbits", value);
  } else if (name == "best") {
    // The number is only checked here; the pair keeps the text as typed.
    if (!readWholeNumber(value)) return "--best must be a whole number";
    out.launchPairs.emplace_back("best", value);
  } else if (name == "difficulty") {
    if (!isDifficultyKey(value)) return "--difficulty must be cadet, pilot or singularity";
    out.difficulty = value;
  } else if (name == "taps") {
    const auto taps = parseTaps(value);
    if (!taps) return "--taps must be a comma list of frame numbers";
    out.taps = *taps;
  } else if (name == "steps") {
    const auto steps = readWholeNumber(value);
    if (!steps) return "--steps must be a whole number";
    out.steps = *steps;
  } else if (name == "launch") {
    // The option was split at its first '=', so "--launch=a=b" arrives as "a=b" and splits again
    // into "a" and "b". A key without '=' gets an empty value.
    const std::size_t keyEnd = value.find('=');
    if (value.empty() || keyEnd == 0) return "--launch needs KEY=VALUE";
    out.launchPairs.emplace_back(value.substr(0, keyEnd),
                                 keyEnd == std::string::npos ? "" : value.substr(keyEnd + 1));
  } else {
    return "unknown argument " + arg;
  }
  return {};
}

}  // namespace

RunArgumentsResult parseRunArguments(const std::vector<std::string>& args) {
  RunArguments parsed;
  for (const std::string& arg : args) {
    std::string error = apply(arg, parsed);
    // The partly filled arguments are dropped, so a caller gets either a complete set or an error.
    if (!error.empty()) return {std::nullopt, std::move(error)};
  }
  return {std::move(parsed), {}};
}

}  // namespace podem
