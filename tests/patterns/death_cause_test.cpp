/*
 * Checks how classify() turns the circumstances of a death into one reason code and how describe()
 * gives a code its category. The first rule that fits wins, so some cases fit two rules at once to
 * pin their order.
 */
#include "patterns/death_cause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

struct ClassifyCase {
  const char* label;
  DeathCircumstances input;
  std::string expected;
};

// Starts from default circumstances and lets the lambda set only the fields its case is about. The
// auto parameter makes this a template, since every lambda has its own type.
DeathCircumstances with(auto&& change) {
  DeathCircumstances c;
  change(c);
  return c;
}

TEST(DeathCause, ClassifyWalksRulesInOrder) {
  const std::vector<ClassifyCase> cases = {
      {"empty", {}, "UNKNOWN"},
      {"impossible first", with([](auto& c) {
         // The impossible pattern wins although it stands second in the list: the order of the
         // rules decides, not the order of the reasons.
         c.validationReasons = {"REACTION_WINDOW_TOO_SHORT", "IMPOSSIBLE_PATTERN"};
       }),
       "IMPOSSIBLE_PATTERN"},
      {"reaction", with([](auto& c) { c.validationReasons = {"REACTION_WINDOW_TOO_SHORT"}; }),
       "REACTION_WINDOW_TOO_SHORT"},
      {"stall beats collision", with([](auto& c) {
         c.frameStallMs = 121;
         c.transitionCollision = true;
       }),
       "TECHNICAL_LATENCY"},
      {"stall of exactly 120", with([](auto& c) {
         // The limit itself is not yet a stall. At 120 the collision rule decides, while 121 in
         // the case above beats it.
         c.frameStallMs = 120;
         c.transitionCollision = true;
       }),
       "TRANSITION_COLLISION"},
      {"late", with([](auto& c) { c.inputMargin = -0.01; }), "LATE_INPUT"},
      {"not late at 0", with([](auto& c) { c.inputMargin = 0; }), "UNKNOWN"},
      {"chain", with([](auto& c) { c.chainStepFailed = true; }), "CHAIN_EXECUTION_ERROR"},
      {"missed", with([](auto& c) {
         c.expectedAction = "T";
         c.actualAction = "NONE";
       }),
       "MISSED_SWITCH"},
      {"extra", with([](auto& c) {
         c.expectedAction = "WAIT";
         c.actualAction = "T";
       }),
       "EXTRA_TAP"},
      {"route", with([](auto& c) {
         // A collision explicitly set to false is passed over, so the route rule is reached.
         c.transitionCollision = false;
         c.routeValid = false;
       }),
       "WRONG_ROUTE"},
      {"route valid", with([](auto& c) { c.routeValid = true; }), "UNKNOWN"},
  };
  for (const auto& c : cases) EXPECT_EQ(classify(c.input), c.expected) << c.label;
}

TEST(DeathCause, DescribeGivesCategory) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"IMPOSSIBLE_PATTERN", "generator"},
      {"TRANSITION_COLLISION", "collision"},
      {"LATE_INPUT", "skill"},
      {"EMPTY_SKY", "skill"},
      {"TECHNICAL_LATENCY", "technical"},
      {"UNKNOWN", "diagnostic"},
  };
  for (const auto& [code, category] : cases) {
    const DeathDescription d = describe(code);
    EXPECT_EQ(d.reason, code);
    EXPECT_EQ(d.category, category) << code;
  }
}

}  // namespace
}  // namespace podem
