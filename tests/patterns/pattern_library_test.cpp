/*
 * Checks the pattern table and the rules that place its patterns on real lanes. Patterns name
 * lanes relative to the entry lane, and resolveLaneRef turns those references into actual lanes
 * for a given lane list. Eligibility then combines the score with whether the pattern fits the
 * lanes, so a pattern that uses reference C is refused on two orbits. The order of the table
 * matters too, because several cases address patterns by position.
 */
#include "patterns/pattern_library.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace podem {
namespace {

const LaneList kThree = lanesForOrbitCount(3);
const LaneList kTwo = lanesForOrbitCount(2);

TEST(PatternLibrary, HoldsTwentyThreeUniqueIdsInOrder) {
  const auto& ids = patternIds();
  ASSERT_EQ(ids.size(), 23u);
  // Index 14 is the last pattern that does without lane C, so inserting a pattern before it shifts
  // this check and the boundary in OnlyTheLastEightUseLaneC.
  EXPECT_EQ(ids.front(), "first_switch");
  EXPECT_EQ(ids[14], "gauntlet");
  EXPECT_EQ(ids.back(), "trident");
  for (const auto& id : ids) {
    EXPECT_TRUE(isPatternId(id));
    EXPECT_EQ(patternById(id).id, id);
  }
  EXPECT_FALSE(isPatternId("spiral"));
  EXPECT_FALSE(isPatternId(""));
}

TEST(PatternLibrary, UnknownIdRaises) {
  try {
    // An exception of another type would escape the handler, and the test framework would report
    // that as a failure as well.
    patternById("spiral");
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown pattern: spiral");
  }
}

TEST(PatternLibrary, OnlyTheLastEightUseLaneC) {
  const auto& library = patternLibrary();
  // With 23 patterns, indices 15 to 22 are the eight that need a third lane.
  for (std::size_t i = 0; i < library.size(); ++i) EXPECT_EQ(usesLaneC(library[i]), i >= 15) << i;
}

struct ResolveCase {
  LaneRef ref;
  Lane entry;
  LaneList lanes;
  Lane expected;
};

TEST(PatternLibrary, ResolvesLaneReferences) {
  // A is the entry lane itself. B is the neighbour, and from the middle lane of three it means
  // Far, which leaves Inner for C. With two lanes B is simply the other lane.
  const std::vector<ResolveCase> cases = {
      {LaneRef::A, Lane::Inner, kThree, Lane::Inner}, {LaneRef::B, Lane::Inner, kThree, Lane::Outer},
      {LaneRef::C, Lane::Inner, kThree, Lane::Far},   {LaneRef::A, Lane::Outer, kThree, Lane::Outer},
      {LaneRef::B, Lane::Outer, kThree, Lane::Far},   {LaneRef::C, Lane::Outer, kThree, Lane::Inner},
      {LaneRef::B, Lane::Far, kThree, Lane::Outer},   {LaneRef::C, Lane::Far, kThree, Lane::Inner},
      {LaneRef::B, Lane::Inner, kTwo, Lane::Outer},   {LaneRef::B, Lane::Outer, kTwo, Lane::Inner},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveLaneRef(c.ref, c.entry, c.lanes), c.expected)
        << laneRefName(c.ref) << " from " << laneName(c.entry);
  }
  try {
    // Two lanes leave nothing for C to name, so the call must throw instead of falling back to
    // some lane.
    resolveLaneRef(LaneRef::C, Lane::Inner, kTwo);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "C lane ref requires exactly three lanes");
  }
}

TEST(PatternLibrary, BridgeAndStayPutResolveAsDescribed) {
  // Resolves each step against the same entry lane, not against the lane of the step before it.
  auto lanesOf = [](const std::string& id, Lane entry, const LaneList& lanes) {
    std::vector<Lane> result;
    for (const auto& step : patternById(id).hazards) {
      result.push_back(resolveLaneRef(step.lane, entry, lanes));
    }
    return result;
  };
  // Entering from the opposite side mirrors the bridge: its references run A, B, C, which gives
  // Far, Outer, Inner from Far and Inner, Outer, Far from Inner.
  EXPECT_EQ(lanesOf("bridge", Lane::Far, kThree), (std::vector<Lane>{Lane::Far, Lane::Outer, Lane::Inner}));
  EXPECT_EQ(lanesOf("bridge", Lane::Inner, kThree), (std::vector<Lane>{Lane::Inner, Lane::Outer, Lane::Far}));
  EXPECT_EQ(lanesOf("stay_put", Lane::Outer, kTwo), (std::vector<Lane>{Lane::Inner}));
}

TEST(PatternLibrary, Eligibility) {
  // The scores run up to 1000 to show that a high score cannot make up for the missing third lane.
  for (int score : {0, 50, 200, 1000}) {
    for (const auto& definition : patternLibrary()) {
      if (usesLaneC(definition)) {
        EXPECT_FALSE(isEligible(definition, score, Lane::Inner, kTwo)) << definition.id;
      }
    }
  }
  std::vector<std::string> atZero;
  for (const auto& definition : patternLibrary()) {
    if (isEligible(definition, 0, Lane::Inner, kThree)) atZero.push_back(definition.id);
  }
  EXPECT_EQ(atZero, (std::vector<std::string>{"first_switch", "stay_put"}));
  // This pattern is eligible from Inner at score 0; it fails here because Far is not among the two
  // lanes.
  EXPECT_FALSE(fitsLanes(patternById("first_switch"), Lane::Far, kTwo));
}

}  // namespace
}  // namespace podem
