// A hall row's replay members: written after the run's fields, read back whole, absent on rows
// kept before replays (which still load) and kept verbatim when damaged.
#include "store/hall_row.h"

#include <gtest/gtest.h>

#include "core/json_text.h"

namespace podem {
namespace {

// These members stand in the order toJson writes them and without braces, so a test can append
// replay members and compare whole texts.
const std::string kRunFields =
    R"("score":88,"seed":"s","orbits":3,"difficulty":"pilot","version":"v","runTime":12.5,"patterns":4,)"
    R"("stars":1,"death":"UNKNOWN","taps":[3,7],"name":"","at":17)";

TEST(HallRowReplay, RecordedRunsCarryTheirFramesAndRulesThroughTheStoredText) {
  RunRecord record;
  record.score = 88;
  record.frames = 421;
  record.rules = {{"pattern", "gauntlet"}, {"hold", "rush,fire"}};
  const HallRow row = HallRow::fromRecord(record, 17);
  const std::string text = jsonText(row.toJson());
  // The rules keep their insertion order, and the closing braces in the pattern prove that the
  // replay members come last.
  EXPECT_NE(text.find(R"("at":17,"frames":421,"rules":{"pattern":"gauntlet","hold":"rush,fire"}})"),
            std::string::npos)
      << text;
  const auto read = HallRow::fromJson(JsonValue::parse(text));
  ASSERT_TRUE(read && read->replay);
  EXPECT_EQ(*read->replay, (HallRowReplay{421, {{"pattern", "gauntlet"}, {"hold", "rush,fire"}}}));
  // Members understood as a replay must not be kept as extras too, or they would be written twice.
  EXPECT_TRUE(read->extra.empty());
}

TEST(HallRowReplay, OldRowsLoadWithoutAReplayAndAreWrittenBackAsTheyWere) {
  const std::string old = "{" + kRunFields + "}";
  const auto row = HallRow::fromJson(JsonValue::parse(old));
  ASSERT_TRUE(row.has_value());
  EXPECT_FALSE(row->replay.has_value());
  EXPECT_EQ(jsonText(row->toJson()), old);
}

TEST(HallRowReplay, DamagedReplayMembersKeepTheRowButNotItsReplay) {
  // A replay needs both members. Frames must be a whole number from 0 up that fits its range,
  // which 3000000000 does not. Rules must be an object of strings, and a key such as "skyAt" is
  // refused even with a string value.
  const std::string cases[] = {
      R"("frames":"9","rules":{})",
      R"("frames":-1,"rules":{})",
      R"("frames":1.5,"rules":{})",
      R"("frames":3000000000,"rules":{})",
      R"("frames":9,"rules":[])",
      R"("frames":9,"rules":{"pattern":3})",
      R"("frames":9,"rules":{"skyAt":"saucer"})",
      R"("frames":9)",
      R"("rules":{})",
  };
  for (const std::string& members : cases) {
    const std::string text = "{" + kRunFields + "," + members + "}";
    const auto row = HallRow::fromJson(JsonValue::parse(text));
    ASSERT_TRUE(row.has_value()) << members;
    EXPECT_FALSE(row->replay.has_value()) << members;
    EXPECT_EQ(jsonText(row->toJson()), text) << members;
  }
}

}  // namespace
}  // namespace podem
