/*
 * Saves a window placement as a small JSON file in a given folder and reads it back. Loading
 * either yields a complete placement or nothing; a damaged file must neither throw nor prevent the
 * next save. The tests write and read the file directly as well, so the format on disk is fixed,
 * not just the round trip.
 */
#include "engine/window_placement_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace podem {
namespace {

namespace fs = std::filesystem;

class WindowPlacementRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests running at the same time do not share a file.
    // Removing it first clears what an interrupted run may have left.
    folder =
        fs::temp_directory_path() /
        ("podem-placement-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The stream is a temporary, so the text is flushed and the file closed before the function
  // returns and load() can look at it.
  void writeFile(const std::string& text) const { std::ofstream(folder / ".window-state.json") << text; }
  std::string readFile() const {
    std::ifstream in(folder / ".window-state.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
};

// The six numbers all differ and one is negative, so a mixed-up field or a lost sign shows in the
// round trip.
const WindowPlacement kPlaced{1240, 1840, -30, 45, 12, 34, true, true, false, false};

TEST_F(WindowPlacementRecordTest, RoundTripKeepsEveryField) {
  const WindowPlacementRecord record(folder);
  ASSERT_TRUE(record.save(kPlaced));
  EXPECT_EQ(record.load(), kPlaced);
}

TEST_F(WindowPlacementRecordTest, WritesTheTenFieldsInOrderPrettyPrinted) {
  WindowPlacementRecord(folder).save(WindowPlacement{620, 920, 10, 20, 10, 20, false, true, true, false});
  EXPECT_EQ(readFile(),
            "{\n"
            "  \"main\": {\n"
            "    \"width\": 620,\n"
            "    \"height\": 920,\n"
            "    \"x\": 10,\n"
            "    \"y\": 20,\n"
            "    \"prev_x\": 10,\n"
            "    \"prev_y\": 20,\n"
            "    \"maximized\": false,\n"
            "    \"visible\": true,\n"
            "    \"decorated\": true,\n"
            "    \"fullscreen\": false\n"
            "  }\n"
            "}\n");
}

TEST_F(WindowPlacementRecordTest, FirstLaunchHasNoRecord) {
  EXPECT_FALSE(WindowPlacementRecord(folder).load());
}

TEST_F(WindowPlacementRecordTest, DamagedRecordsReadAsNothingAndAreOverwritten) {
  const std::string good = WindowPlacementRecord::format(kPlaced);
  // From text that is not JSON to values of the wrong kind: a negative width, an x of 3000000000
  // above the signed 32-bit limit of 2147483647, a string for a flag and a fractional width. One
  // bad or absent field discards the whole record, so no half-filled placement comes out.
  const std::string damaged[] = {
      "",
      "{",
      "[]",
      good.substr(0, good.size() / 2),
      R"({"other": {}})",
      R"({"main": 5})",
      R"({"main": {"width": 620}})",
      R"({"main": {"width": -1, "height": 920, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0,
          "maximized": false, "visible": true, "decorated": true, "fullscreen": false}})",
      R"({"main": {"width": 620, "height": 920, "x": 3000000000, "y": 0, "prev_x": 0, "prev_y": 0,
          "maximized": false, "visible": true, "decorated": true, "fullscreen": false}})",
      R"({"main": {"width": 620, "height": 920, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0,
          "maximized": "no", "visible": true, "decorated": true, "fullscreen": false}})",
      R"({"main": {"width": 620.5, "height": 920, "x": 0, "y": 0, "prev_x": 0, "prev_y": 0,
          "maximized": false, "visible": true, "decorated": true, "fullscreen": false}})",
  };
  const WindowPlacementRecord record(folder);
  for (const std::string& text : damaged) {
    writeFile(text);
    EXPECT_FALSE(record.load()) << text;
    ASSERT_TRUE(record.save(kPlaced));
    EXPECT_EQ(record.load(), kPlaced) << text;
  }
}

TEST_F(WindowPlacementRecordTest, UnwritableFolderFailsQuietly) {
  // The parent folder is absent too. save() reports this by returning false and does not create
  // the folders, so load() finds nothing.
  const WindowPlacementRecord record(folder / "missing" / "deeper");
  EXPECT_FALSE(record.save(kPlaced));
  EXPECT_FALSE(record.load());
}

}  // namespace
}  // namespace podem
