/*
 * Reduces the circumstances of a death to one code by testing them in a fixed order where the
 * first match wins, then finds a code's category by searching a table. The order of the tests is
 * therefore part of the result when several circumstances hold at once.
 */
#include "patterns/death_cause.h"

#include <algorithm>
#include <array>
#include <utility>

namespace podem {
namespace {

constexpr double kStallLimitMs = 120;

bool contains(const std::vector<std::string>& codes, const std::string& code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::string classify(const DeathCircumstances& c) {
  if (contains(c.validationReasons, "IMPOSSIBLE_PATTERN")) return "IMPOSSIBLE_PATTERN";
  if (contains(c.validationReasons, "REACTION_WINDOW_TOO_SHORT")) {
    return "REACTION_WINDOW_TOO_SHORT";
  }
  // A stall of exactly 120 does not count. With a stall of 150 and an input margin of -5 the
  // answer is TECHNICAL_LATENCY, because this test comes before LATE_INPUT.
  if (c.frameStallMs && *c.frameStallMs > kStallLimitMs) return "TECHNICAL_LATENCY";
  if (c.transitionCollision.value_or(false)) return "TRANSITION_COLLISION";
  if (c.inputMargin && *c.inputMargin < 0) return "LATE_INPUT";
  if (c.chainStepFailed) return "CHAIN_EXECUTION_ERROR";
  if (c.expectedAction == "T" && c.actualAction == "NONE") return "MISSED_SWITCH";
  if (c.expectedAction == "WAIT" && c.actualAction == "T") return "EXTRA_TAP";
  // An empty optional does not equal false, so a route that was not judged falls through to
  // UNKNOWN.
  if (c.routeValid == false) return "WRONG_ROUTE";
  return "UNKNOWN";
}

DeathDescription describe(const std::string& code) {
  // The array size must match the entries: a spare slot would hold a null name, which the string
  // comparison below cannot take.
  static const std::array<std::pair<const char*, const char*>, 11> kCategories = {{
      {"IMPOSSIBLE_PATTERN", "generator"},
      {"REACTION_WINDOW_TOO_SHORT", "generator"},
      {"TRANSITION_COLLISION", "collision"},
      {"LATE_INPUT", "skill"},
      {"MISSED_SWITCH", "skill"},
      {"WRONG_ROUTE", "skill"},
      {"EXTRA_TAP", "skill"},
      {"CHAIN_EXECUTION_ERROR", "skill"},
      {"TECHNICAL_LATENCY", "technical"},
      {"EMPTY_SKY", "skill"},
      {"UNKNOWN", "diagnostic"},
  }};
  for (const auto& [name, category] : kCategories) {
    if (code == name) return {code, category};
  }
  return {code, "diagnostic"};
}

}  // namespace podem
