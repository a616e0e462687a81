// Replay files: an exported row reads back whole; damaged files, rows kept before replays and
// rows from another configuration version are refused with one line each.
#include "store/replay_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/json_text.h"
#include "tests/store/temp_folder.h"

namespace podem {
namespace {

const std::string kVersion = "podem-mvp-0.8.0";

// The baseline that must be accepted: refusal cases start from its JSON and alter just the part
// they test.
HallRow replayableRow() {
  RunRecord record;
  record.score = 345;
  record.seed = "run-abc";
  record.orbits = 2;
  record.difficulty = "cadet";
  record.version = kVersion;
  record.taps = {12, 40, 40, 95};
  record.frames = 1200;
  record.rules = {{"hold", "rush"}};
  HallRow row = HallRow::fromRecord(record, 1765650000123);
  row.name = "ABC";
  return row;
}

// The text is spliced in unquoted, so it must already be JSON: withRow("7") gives a well-formed
// document whose row is a number, not an object.
std::string withRow(const std::string& rowText) {
  return R"({"format":"podem-replay","formatVersion":1,"row":)" + rowText + "}";
}

TEST(ReplayFile, AnExportedRowReadsBackWhole) {
  const HallRow row = replayableRow();
  const std::string text = replayFileText(row);
  // Searching backwards from position 0 can match only at the start, so this checks the opening of
  // the text, its key order and its two-space indent.
  EXPECT_EQ(text.rfind("{\n  \"format\": \"podem-replay\",\n  \"formatVersion\": 1,\n  \"row\": {", 0), 0u)
      << text;
  const ReplayLoad load = readReplayText(text, kVersion);
  ASSERT_TRUE(load.row.has_value()) << load.refusal;
  EXPECT_EQ(load.row->toJson(), row.toJson());
}

TEST(ReplayFile, RefusesWhatCannotBeReplayedWithOneLine) {
  // Lacking both frames and rules marks a row as older than replays, while the missing seed
  // further down counts as damage to the file.
  JsonValue oldRow = replayableRow().toJson();
  oldRow.erase("frames");
  oldRow.erase("rules");
  JsonValue otherVersion = replayableRow().toJson();
  otherVersion["version"] = "podem-mvp-0.7.0";
  JsonValue offShelf = replayableRow().toJson();
  // A row with its fields in place but an unusable value, here 4 orbits or below a tap at 40.5, is
  // blamed on the run rather than on the file.
  offShelf["orbits"] = 4;
  JsonValue fractionalTap = replayableRow().toJson();
  fractionalTap["taps"] = {12, 40.5};
  JsonValue noSeed = replayableRow().toJson();
  noSeed.erase("seed");
  const std::string damaged = "Replay refused: the file is damaged";
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {"", damaged},
      {"not json", damaged},
      {"[1]", damaged},
      {R"({"format":"other","formatVersion":1,"row":{}})", damaged},
      {R"({"format":"podem-replay","formatVersion":1})", damaged},
      {withRow("7"), damaged},
      {withRow(jsonText(noSeed)), damaged},
      {R"({"format":"podem-replay","formatVersion":2,"row":{}})",
       "Replay refused: the file's format is newer than this game"},
      {withRow(jsonText(oldRow)), "Replay refused: this run was kept before replays were"},
      {withRow(jsonText(otherVersion)),
       "Replay refused: played under podem-mvp-0.7.0, this game is " + kVersion},
      {withRow(jsonText(offShelf)), "Replay refused: the run is damaged"},
      {withRow(jsonText(fractionalTap)), "Replay refused: the run is damaged"},
  };
  for (const auto& c : cases) {
    const ReplayLoad load = readReplayText(c.text, kVersion);
    EXPECT_FALSE(load.row.has_value()) << c.text;
    EXPECT_EQ(load.refusal, c.line) << c.text;
  }
}

TEST(ReplayFile, WrittenIntoTheFolderUnderANameThatStaysThere) {
  TempFolder folder;
  HallRow row = replayableRow();
  // Used raw, this name would climb out of the folder. The file name carries only X, while the
  // JSON inside keeps ../x unchanged.
  row.name = "../x";
  // The replays folder does not exist yet, so the write has to create it.
  const auto file = writeReplayFile(folder.path() / "replays", row);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->parent_path(), folder.path() / "replays");
  EXPECT_EQ(file->filename(), "podem-replay-2-cadet-345-X-1765650000123.json");
  const ReplayLoad load = readReplayFile(*file, kVersion);
  ASSERT_TRUE(load.row.has_value()) << load.refusal;
  EXPECT_EQ(load.row->name, "../x");

  const auto missing = folder.path() / "none.json";
  EXPECT_EQ(readReplayFile(missing, kVersion).refusal, "Replay refused: cannot read " + missing.string());
  // The temporary stream closes at the semicolon, so blocked exists as a plain file before the
  // next line tries to use it as a folder.
  std::ofstream(folder.path() / "blocked") << "a file, not a folder";
  EXPECT_FALSE(writeReplayFile(folder.path() / "blocked", row).has_value());
}

}  // namespace
}  // namespace podem
