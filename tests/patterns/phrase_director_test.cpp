/*
 * Checks how pattern phrases are chosen: which families a score and lane list allow, and how the
 * director carries a phrase from one pattern to the next. select proposes a choice and commit
 * records it, so a test can ask again without using the phrase up. A forced recovery is served in
 * between and leaves the running phrase in place.
 */
#include "patterns/phrase_director.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace podem {
namespace {

struct UsableRange {
  int from;  // first usable score, -1 for never
  int to;    // last usable score up to 1000
};

// Tries each score from 0 to 1000 from the inner lane. Only the first and last usable scores are
// kept, so a gap between them would not show.
std::map<std::string, UsableRange> usableRanges(const LaneList& lanes) {
  std::map<std::string, UsableRange> ranges;
  for (const PhraseFamily& family : phraseFamilies()) {
    // Recovery is chosen by force and not by score, so it has no range to record.
    if (family.family == "recovery") continue;
    UsableRange range{-1, -1};
    for (int score = 0; score <= 1000; ++score) {
      if (!familyUsable(family, score, Lane::Inner, lanes)) continue;
      if (range.from < 0) range.from = score;
      range.to = score;
    }
    ranges[family.family] = range;
  }
  return ranges;
}

TEST(PhraseDirector, FamiliesBecomeUsableAtTheirScores) {
  const auto three = usableRanges(lanesForOrbitCount(3));
  const std::map<std::string, std::pair<int, int>> expectedThree = {
      {"teach", {16, 36}},     {"swing", {22, 1000}},    {"cross", {36, 1000}}, {"hold", {36, 1000}},
      {"squeeze", {58, 1000}}, {"corridor", {81, 1000}}, {"fake", {108, 1000}}};
  // An upper bound of 1000 is just the end of the scan; teach is the one family that closes
  // earlier, after score 36.
  for (const auto& [family, range] : expectedThree) {
    EXPECT_EQ(three.at(family).from, range.first) << family;
    EXPECT_EQ(three.at(family).to, range.second) << family;
  }
  const auto two = usableRanges(lanesForOrbitCount(2));
  // This loop walks the families found, not an expected table, so a new family that becomes usable
  // on two lanes fails here until it is listed.
  for (const auto& [family, range] : two) {
    const int expectedFrom = family == "swing" ? 22 : family == "squeeze" ? 58 : -1;
    EXPECT_EQ(range.from, expectedFrom) << family;
  }
}

TEST(PhraseDirector, OnlyRecoveryBelowSixteenAndForcedRecoveryKeepsPhrase) {
  PhraseDirector director(SeededRng("phrases"), lanesForOrbitCount(3));
  // The earliest family opens at 16, so at 15 an unforced request has nothing to offer and returns
  // empty.
  EXPECT_FALSE(director.select(15, Lane::Inner, false).has_value());
  const auto recovery = director.select(10, Lane::Inner, true);
  ASSERT_TRUE(recovery.has_value());
  EXPECT_EQ(recovery->family, "recovery");
  EXPECT_EQ(recovery->patternIds,
            (std::vector<std::string>{"first_switch", "stay_put", "return", "late_gate"}));
}

TEST(PhraseDirector, PhraseRepeatsItsFamilyUntilUsedUp) {
  PhraseDirector director(SeededRng("phrases"), lanesForOrbitCount(3));
  const auto first = director.select(200, Lane::Inner, false);
  ASSERT_TRUE(first.has_value());
  director.commit(*first);
  // The second choice is deliberately not committed. A phrase of two patterns has one left after
  // the first commit, and committing this one would use it up before the last check.
  const auto second = director.select(200, Lane::Inner, false);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->family, first->family);  // every phrase has at least two patterns
  const auto forced = director.select(200, Lane::Inner, true);
  EXPECT_EQ(forced->family, "recovery");
  // Committing a recovery must not count against the phrase, so the family chosen first comes back
  // afterwards.
  director.commit(*forced);
  EXPECT_EQ(director.select(200, Lane::Inner, false)->family, first->family);
}

}  // namespace
}  // namespace podem
