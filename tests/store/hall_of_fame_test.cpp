/*
 * Covers the high score shelves, one for each pairing of orbit count and difficulty, with at most
 * ten rows each. The rule tests work on plain row lists: finding a place, inserting, renaming and
 * stepping between shelves. The store tests then follow rows through their JSON text. The last one
 * takes the path of a finished run, which is first placed unsigned and later signed by its time,
 * with the initials remembered as the next suggestion.
 */
#include "store/hall_of_fame.h"

#include "store/initials.h"
#include "tests/store/store_fixture.h"

namespace podem {
namespace {

HallRow rowScoring(double score, double at = 0) {
  HallRow row;
  row.score = score;
  row.seed = "podem-demo";
  row.version = "podem-mvp-0.8.0";
  row.at = at;
  return row;
}

// Scores fall from 120 in tens while times rise from 1, so the tenth row has 120 - 10 * 9 = 30
// points and time 10.
std::vector<HallRow> tenRowsDownTo30() {
  std::vector<HallRow> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(rowScoring(120 - 10 * i, i + 1));
  return rows;
}

RunRecord recordScoring(int score) {
  RunRecord record;
  record.score = score;
  record.seed = "run-abc";
  record.orbits = 2;
  record.difficulty = "cadet";
  record.version = "podem-mvp-0.8.0";
  record.runTime = 31.25;
  record.patterns = 7;
  record.stars = 2;
  record.death = "LATE_INPUT";
  record.taps = {12, 40, 95};
  return record;
}

TEST(HallRules, PlaceFor) {
  struct Case {
    std::vector<HallRow> rows;
    double score;
    std::optional<size_t> place;
  };
  // Places count from 0 and a tie goes below the rows already there, so 50 over {50, 20} gives 1.
  // On a full shelf a run must beat the last row: 30 gets no place and 31 gets 9. A score of zero
  // or less gets none even on an empty shelf.
  const Case cases[] = {
      {{}, 0, std::nullopt},
      {{}, -5, std::nullopt},
      {{}, 1, 0},
      {{rowScoring(50), rowScoring(20)}, 50, 1},
      {{rowScoring(50), rowScoring(20)}, 51, 0},
      {{rowScoring(50), rowScoring(20)}, 20, 2},
      {tenRowsDownTo30(), 30, std::nullopt},
      {tenRowsDownTo30(), 31, 9},
      {tenRowsDownTo30(), 1000, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(placeFor(c.rows, c.score), c.place) << c.score << " over " << c.rows.size();
}

TEST(HallRules, InsertRowIntoAFullShelfPushesTheTenthOut) {
  std::vector<HallRow> rows = tenRowsDownTo30();
  EXPECT_EQ(insertRow(rows, rowScoring(30, 99)).size(), 10u);
  // The newcomer only ties with the last row, so the old tenth, with time 10, stays.
  EXPECT_EQ(insertRow(rows, rowScoring(30, 99)).back().at, 10);
  std::vector<HallRow> inserted = insertRow(rows, rowScoring(31, 99));
  ASSERT_EQ(inserted.size(), 10u);
  EXPECT_EQ(inserted[9].at, 99);
  // The row with 40 points keeps ninth place; the one with 30 has dropped off the end.
  EXPECT_EQ(inserted[8].score, 40);
  EXPECT_EQ(insertRow({}, rowScoring(0, 5)).size(), 0u);
}

TEST(HallRules, RenameRowSignsEveryRowWithThatTime) {
  // Two rows share time 7. The time is the only thing renameRow matches on, so both get signed.
  std::vector<HallRow> rows = {rowScoring(50, 7), rowScoring(40, 8), rowScoring(30, 7)};
  std::vector<HallRow> renamed = renameRow(rows, 7, "a-b c d");
  EXPECT_EQ(renamed[0].name, "ABC");
  EXPECT_EQ(renamed[1].name, "");
  EXPECT_EQ(renamed[2].name, "ABC");
  // The list passed in is left alone; the new names are in the returned copy.
  EXPECT_EQ(rows[0].name, "");
}

TEST(HallRules, ShelvesInOrderAndStepping) {
  const std::vector<Shelf> expected = {{2, "cadet"}, {2, "pilot"}, {2, "singularity"},
                                       {3, "cadet"}, {3, "pilot"}, {3, "singularity"}};
  EXPECT_EQ(shelves(), expected);
  struct Case {
    Shelf from;
    int step;
    Shelf to;
  };
  // Steps wrap round the six shelves in both directions. {3, "pilot"} is at index 4, and 4 + 13 =
  // 17 leaves 5 after division by 6, the last shelf. A shelf that is not in the list counts as the
  // first one, so one step from it reaches {2, "pilot"}.
  const Case cases[] = {
      {{2, "cadet"}, -1, {3, "singularity"}}, {{3, "singularity"}, 1, {2, "cadet"}},
      {{3, "pilot"}, 13, {3, "singularity"}}, {{4, "pilot"}, 1, {2, "pilot"}},
      {{2, "pilot"}, -8, {3, "singularity"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepShelf(c.from, c.step), c.to) << c.from.orbits << c.from.difficulty;
}

using HallStoreTest = StoreFixture;

TEST_F(HallStoreTest, RowsRoundTripInMemberOrderWithIntegersAndExtraMembers) {
  // Members the row does not know, here "mood" and "z", must come back unchanged and in order.
  // Whole numbers lose their fraction, so 1.0 is written as 1, and the time is too large for 32
  // bits.
  const std::string stored =
      R"([{"score":88,"seed":"s","orbits":3,"difficulty":"pilot","version":"v","runTime":12.5,"patterns":4,)"
      R"("stars":1.0,"death":"UNKNOWN","taps":[3,7.0],"name":"","at":1765650000123,"mood":{"x":[1]},"z":true}])";
  store()->set(hallKey(3, "pilot"), stored);
  std::vector<HallRow> rows = readRows(reopen(), 3, "pilot");
  ASSERT_EQ(rows.size(), 1u);
  writeRows(store(), 3, "pilot", renameRow(rows, 1765650000123, "kim"));
  const std::string expected =
      R"([{"score":88,"seed":"s","orbits":3,"difficulty":"pilot","version":"v","runTime":12.5,"patterns":4,)"
      R"("stars":1,"death":"UNKNOWN","taps":[3,7],"name":"KIM","at":1765650000123,"mood":{"x":[1]},"z":true}])";
  EXPECT_EQ(reopen()->get(hallKey(3, "pilot")), expected);
}

TEST_F(HallStoreTest, DamagedTextReadsAsNoRowsUntilTheNextWrite) {
  const std::string good =
      R"({"score":5,"seed":"s","orbits":2,"difficulty":"cadet","version":"v","runTime":1,)"
      R"("patterns":0,"stars":0,"death":"X","taps":[],"name":"","at":1})";
  // One bad row empties the whole reading, even when a good row stands before it. Wrong types
  // inside a row count as damage as well, such as a quoted tap or time.
  const std::string cases[] = {
      "not json",
      "{}",
      "[" + good + ",null]",
      "[" + good + ",{\"score\":\"9\"}]",
      R"([{"score":5,"seed":"s","orbits":2,"difficulty":"cadet","version":"v","runTime":1,"patterns":0,)"
      R"("stars":0,"death":"X","taps":["1"],"name":"","at":1}])",
      R"([{"score":5,"seed":"s","orbits":2,"difficulty":"cadet","version":"v","runTime":1,"patterns":0,)"
      R"("stars":0,"death":"X","taps":[],"name":"","at":"1"}])",
  };
  for (const std::string& text : cases) {
    store()->set(hallKey(2, "cadet"), text);
    EXPECT_TRUE(readRows(reopen(), 2, "cadet").empty()) << text;
    // Reading must not replace the damaged text; it stays until something is written.
    EXPECT_EQ(store()->get(hallKey(2, "cadet")), text);
  }
  // The good row loads on its own, which shows that the cases above failed because of their
  // damage.
  store()->set(hallKey(2, "cadet"), "[" + good + "]");
  EXPECT_EQ(readRows(store(), 2, "cadet").size(), 1u);
  EXPECT_TRUE(readRows(nullptr, 2, "cadet").empty());
}

TEST_F(HallStoreTest, ReadingKeepsTheFirstTenRows) {
  std::vector<HallRow> rows = tenRowsDownTo30();
  rows.push_back(rowScoring(5, 11));
  JsonValue array = JsonValue::array();
  for (const HallRow& row : rows) array.push_back(row.toJson());
  store()->set(hallKey(3, "cadet"), array.dump());
  EXPECT_EQ(readRows(store(), 3, "cadet").size(), 10u);
}

TEST_F(HallStoreTest, PlacingAndSigningARun) {
  writeSignature(store(), "OLD");
  // A run without points gets no place, and its shelf key is not even created.
  EXPECT_FALSE(placeRun(store(), recordScoring(0), 1000));
  EXPECT_FALSE(store()->get(hallKey(2, "cadet")));

  // placeRun counts from 1, unlike placeFor. The second run ties with the first and lands below
  // it.
  ASSERT_EQ(placeRun(store(), recordScoring(40), 1000), 1);
  ASSERT_EQ(placeRun(store(), recordScoring(40), 2000), 2);
  std::vector<HallRow> rows = readRows(reopen(), 2, "cadet");
  ASSERT_EQ(rows.size(), 2u);
  // A placed row starts unsigned, although "OLD" is already stored as the signature.
  EXPECT_EQ(rows[1].name, "");
  EXPECT_EQ(rows[1].taps, (std::vector<double>{12, 40, 95}));
  EXPECT_EQ(rows[1].death, "LATE_INPUT");

  const Shelf shelf{2, "cadet"};
  // Nothing usable is left of "?!", so the remembered signature must survive.
  EXPECT_EQ(signRow(store(), shelf, 2000, "?!"), "");
  EXPECT_EQ(readSignature(store()), "OLD");
  EXPECT_EQ(signRow(store(), shelf, 2000, finalInitials("", readSignature(store()))), "OLD");
  // Signing again replaces the name. The sharp s becomes "SS" in capitals, which fills all three
  // letters.
  EXPECT_EQ(signRow(store(), shelf, 2000, "z\u00DF"), "ZSS");
  rows = readRows(reopen(), 2, "cadet");
  EXPECT_EQ(rows[0].name, "");
  EXPECT_EQ(rows[1].name, "ZSS");
  EXPECT_EQ(readSignature(store()), "ZSS");
}

}  // namespace
}  // namespace podem
