/*
 * Runs PatternGenerator with a real PatternValidator and checks the sequences it gives: the choice
 * at a score, the limits on repetition and succession, forced patterns, the fallback, and recovery
 * after strain. GeneratorRun passes the end time of each pattern to the next call, so a test sees
 * one continuous run from one seed. Tests of events that depend on the draw go through several
 * seeds and also check that the event came up.
 */
#include "patterns/pattern_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace podem {
namespace {

const LaneList kThree = lanesForOrbitCount(3);
const LaneList kTwo = lanesForOrbitCount(2);

// Drives one generator the way a session does, keeping every result.
class GeneratorRun {
 public:
  // Members are set up in the order of their declaration. config_ has to stay first, because
  // validator_ and generator_ are built from it.
  GeneratorRun(const std::string& seed, const LaneList& lanes,
               std::optional<std::vector<std::string>> forced = std::nullopt)
      : config_(baseConfig()),
        validator_(config_, lanes),
        generator_(lanes, seed, config_, forced),
        lanes_(lanes) {}

  GenerationResult next(int score) {
    // Only score and time differ between calls: the lane is the first one every time, and time_ is
    // 0 at first and then the end of the previous pattern.
    const GenerationResult result =
        generator_.nextValidatedPattern(score, lanes_.front(), validator_, time_, 1);
    time_ = result.pattern.endTime;
    return result;
  }
  const PatternGenerator& generator() const { return generator_; }

 private:
  GameConfig config_;
  PatternValidator validator_;
  PatternGenerator generator_;
  LaneList lanes_;
  double time_ = 0;
};

bool hasReasonContaining(const GenerationResult& result, const std::string& text) {
  return std::any_of(result.rejectionReasons.begin(), result.rejectionReasons.end(),
                     [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

TEST(PatternGenerator, ScoreZeroChoosesBetweenTheTwoFirstPatterns) {
  for (const char* seed : {"podem-demo", "a", "b", "c", "d"}) {
    GeneratorRun run(seed, kThree);
    const GenerationResult result = run.next(0);
    EXPECT_TRUE(result.pattern.id == "first_switch" || result.pattern.id == "stay_put");
    EXPECT_FALSE(result.usedFallback);
    EXPECT_FALSE(result.phraseFamily.has_value());
    EXPECT_GE(result.targetDifficulty, 0.0);
    EXPECT_LE(result.targetDifficulty, 0.1);
  }
}

TEST(PatternGenerator, ForcedRecoveryServesRecoveryFamilyAndNoForbiddenSuccessor) {
  const std::vector<std::string> recovery = {"first_switch", "stay_put", "return", "late_gate"};
  // The pairs are ordered, earlier pattern first: gauntlet then syncopation is barred, while the
  // reverse is not listed.
  const std::vector<std::pair<std::string, std::string>> forbidden = {{"gauntlet", "gauntlet"},
                                                                      {"gauntlet", "syncopation"},
                                                                      {"compression", "gauntlet"},
                                                                      {"trap_return", "trap_return"},
                                                                      {"fake_rhythm", "trap_return"}};
  int recoveries = 0;
  for (int s = 0; s < 20; ++s) {
    GeneratorRun run("seed-" + std::to_string(s), kThree);
    std::string previous;
    for (int i = 0; i < 60; ++i) {
      // Read before next(), because that call replaces the recovery state with the one that
      // follows its pattern.
      const bool forced = run.generator().recoveryState().forceRecovery;
      const GenerationResult result = run.next(120);
      // A fallback is left out, as it is served when no candidate passed and need not come from
      // the recovery family.
      if (forced && !result.usedFallback) {
        ++recoveries;
        EXPECT_EQ(result.phraseFamily.value_or(""), "recovery");
        EXPECT_NE(std::find(recovery.begin(), recovery.end(), result.pattern.id), recovery.end())
            << result.pattern.id;
        EXPECT_FALSE(run.generator().recoveryState().forceRecovery);
        // After a recovery the count starts again at 2 and not at 0.
        EXPECT_EQ(run.generator().recoveryState().strainSinceRecovery, 2);
      }
      // In the first round previous is empty, so the pair matches no entry.
      const std::pair<std::string, std::string> pair = {previous, result.pattern.id};
      EXPECT_EQ(std::find(forbidden.begin(), forbidden.end(), pair), forbidden.end())
          << previous << " -> " << result.pattern.id;
      previous = result.pattern.id;
    }
  }
  // Without this the test would also pass if recovery was never forced.
  EXPECT_GT(recoveries, 0);
}

TEST(PatternGenerator, RepetitionFilterRefusesThirdOccurrenceInFive) {
  int refusals = 0;
  for (int s = 0; s < 10; ++s) {
    GeneratorRun run("rep-" + std::to_string(s), kTwo);
    std::deque<std::string> published;
    for (int i = 0; i < 80; ++i) {
      const GenerationResult result = run.next(i);
      if (hasReasonContaining(result, "_RECENT_OR_FORBIDDEN")) ++refusals;
      if (!result.usedFallback) {
        // Looks at the last five published ids, or at all of them while there are no more than
        // five. After A B A C D the count for A is 2, so A must not come next. Fallbacks are not
        // checked themselves but do take a place among the five.
        const auto begin = published.size() > 5 ? published.end() - 5 : published.begin();
        EXPECT_LT(std::count(begin, published.end(), result.pattern.id), 2) << result.pattern.id;
      }
      published.push_back(result.pattern.id);
    }
  }
  EXPECT_GT(refusals, 0);
}

TEST(PatternGenerator, ForcedPatternFallsBackAfterTwelveRejections) {
  GeneratorRun run("forced", kThree, std::vector<std::string>{"gauntlet"});
  const GenerationResult result = run.next(0);
  EXPECT_EQ(result.pattern.id, "gauntlet");
  EXPECT_TRUE(result.usedFallback);
  // The fallback is handed out even though the validator did not find it solvable.
  EXPECT_FALSE(result.validation.solvable);
  // Twelve rejected attempts and one entry for the fallback make 13.
  ASSERT_EQ(result.rejectionReasons.size(), 13u);
  for (int i = 0; i < 12; ++i) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and further text may follow the reason.
    EXPECT_EQ(
        result.rejectionReasons[static_cast<std::size_t>(i)].rfind("REJECTED_gauntlet_CHAIN_TOO_LONG", 0),
        0u);
  }
  EXPECT_EQ(result.rejectionReasons.back(), "FALLBACK_GAUNTLET");
}

TEST(PatternGenerator, ForcedPatternIgnoresMinScoreAndRepetition) {
  GeneratorRun run("forced", kThree, std::vector<std::string>{"return"});
  // Six in a row would break the repetition limit, and at score 0 a free choice gives only
  // first_switch or stay_put. Empty rejection reasons show that neither rule was applied.
  for (int i = 0; i < 6; ++i) {
    const GenerationResult result = run.next(0);
    EXPECT_EQ(result.pattern.id, "return");
    EXPECT_FALSE(result.usedFallback);
    EXPECT_TRUE(result.rejectionReasons.empty());
  }
}

TEST(PatternGenerator, ForcedThreeLanePatternInTwoLaneRunFallsBackToFirstSwitch) {
  GeneratorRun run("forced", kTwo, std::vector<std::string>{"bridge"});
  const GenerationResult result = run.next(50);
  EXPECT_EQ(result.pattern.id, "first_switch");
  EXPECT_TRUE(result.usedFallback);
  // No REJECTED entry appears, so no candidate got as far as validation. The forced gauntlet above
  // was its own fallback, but here first_switch takes over.
  EXPECT_EQ(result.rejectionReasons,
            (std::vector<std::string>{"NO_ELIGIBLE_CANDIDATE", "FALLBACK_FIRST_SWITCH"}));
}

TEST(PatternGenerator, StrainBudgetForcesRecovery) {
  GeneratorRun run("strain", kThree, std::vector<std::string>{"return"});
  for (int i = 1; i <= 4; ++i) {
    run.next(10);
    EXPECT_EQ(run.generator().recoveryState().strainSinceRecovery, 2 * i);
    // Each "return" adds 2, so the count goes 2, 4, 6, 8 and recovery falls due at 8, on the
    // fourth pattern.
    EXPECT_EQ(run.generator().recoveryState().forceRecovery, i == 4);
  }
}

TEST(PatternGenerator, RecentIdsKeepTheLastEight) {
  GeneratorRun run("recent", kThree);
  std::vector<std::string> all;
  for (int i = 0; i < 12; ++i) all.push_back(run.next(i).pattern.id);
  const auto& recent = run.generator().recentPatternIds();
  ASSERT_EQ(recent.size(), 8u);
  // The ids are kept oldest first, so after twelve calls the list equals the results of calls 5 to
  // 12 in order.
  EXPECT_TRUE(std::equal(recent.begin(), recent.end(), all.end() - 8));
}

TEST(PatternGenerator, SameSeedSameSequence) {
  GeneratorRun a("twin", kThree);
  GeneratorRun b("twin", kThree);
  for (int i = 0; i < 100; ++i) {
    const GenerationResult ra = a.next(i);
    const GenerationResult rb = b.next(i);
    ASSERT_EQ(ra.pattern.id, rb.pattern.id);
    // Exact comparison of doubles is right here, since both runs make the same calculation from
    // the same input.
    ASSERT_EQ(ra.targetDifficulty, rb.targetDifficulty);
    ASSERT_EQ(ra.phraseFamily, rb.phraseFamily);
  }
}

TEST(RecoveryState, HeavyStrainOrBudgetForcesRecovery) {
  struct Case {
    const char* label;
    RecoveryState before;
    int strain;
    std::optional<std::string> family;
    RecoveryState after;
  };
  // Each state is the strain count and whether recovery is due. A strain of 6 makes it due by
  // itself; otherwise the sum decides, as 6 + 2 = 8 does and 5 + 2 = 7 does not. A recovery
  // pattern, or a strain of 1 while recovery is due, clears the flag and sets the count to 2. A
  // strain of 1 when nothing is due is simply added: 3 + 1 = 4.
  const std::vector<Case> cases = {
      {"gauntlet or trident", {0, false}, 6, std::nullopt, {6, true}},
      {"budget reached", {6, false}, 2, "swing", {8, true}},
      {"below budget", {5, false}, 2, "swing", {7, false}},
      {"recovery rests", {7, true}, 2, "recovery", {2, false}},
      {"strain one while due", {9, true}, 1, std::nullopt, {2, false}},
      {"strain one not due", {3, false}, 1, "teach", {4, false}},
  };
  for (const auto& c : cases) {
    const RecoveryState after = nextRecoveryState(c.before, c.strain, c.family);
    EXPECT_EQ(after.strainSinceRecovery, c.after.strainSinceRecovery) << c.label;
    EXPECT_EQ(after.forceRecovery, c.after.forceRecovery) << c.label;
  }
}

}  // namespace
}  // namespace podem
