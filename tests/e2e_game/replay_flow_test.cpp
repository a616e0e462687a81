// Watching a run again, end to end: a hall row recorded with podem-sim is put in the game's store,
// podem runs under its own Xvfb display, and real X input opens the hall, chooses the row, watches
// it (at 4×) to the row's score and lands back on the hall; the row is exported and the exported
// file watched from the command line; a damaged file is refused with one line while the game
// stays on the hall. Neither the best score, the hall rows nor the event log change. The last
// frame of each launch is saved as a PNG in the build folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/json_text.h"
#include "render/menu/menu_layout.h"
#include "render/shared/safe_frame.h"
#include "tests/e2e_support/child_process.h"
#include "tests/e2e_support/stored_value.h"
#include "tests/e2e_support/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using podem::JsonValue;
using podem::e2e::kNewScreen;
using podem::e2e::kPatience;
using podem::e2e::waitUntil;

const fs::path kDir = fs::path(PODEM_GAME_E2E_DIR) / "replay";
const fs::path kDb = kDir / "data" / "podem.db";

// Puts a key into the game's key-value table, making the table when there is none yet.
void store(const std::string& key, const std::string& value) {
  sqlite3* handle = nullptr;
  sqlite3_open(kDb.c_str(), &handle);
  sqlite3_exec(handle, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(handle, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(statement);
  sqlite3_finalize(statement);
  sqlite3_close(handle);
}

std::optional<std::string> stored(const std::string& key) {
  return podem::e2e::storedValue(kDb, key);
}

// The summary podem-sim prints last.
JsonValue simSummary(const std::string& arguments) {
  const std::string out = podem::e2e::outputOf(std::string(PODEM_SIM_EXECUTABLE) + " " + arguments);
  const auto last = out.rfind("{\"summary\"");
  return last == std::string::npos ? JsonValue() : JsonValue::parse(out.substr(last))["summary"];
}

// A run the autopilot plays for its first 600 frames and then leaves to die, as a signed hall row.
JsonValue recordedRow() {
  const std::string run = "--seed=podem-demo --orbits=3 --difficulty=pilot";
  const JsonValue lead = simSummary(run + " --autopilot --steps=600");
  std::string taps;
  for (const JsonValue& tap : lead["taps"]) taps += (taps.empty() ? "" : ",") + tap.dump();
  const JsonValue end = simSummary(run + " --taps=" + taps);
  return {{"score", end["score"]},
          {"seed", "podem-demo"},
          {"orbits", 3},
          {"difficulty", "pilot"},
          {"version", "podem-mvp-0.8.0"},
          {"runTime", end["runTime"]},
          {"patterns", end["progressionScore"]},
          {"stars", end["starsRestored"]},
          {"death", end["deathReason"]},
          {"taps", end["taps"]},
          {"name", "ABC"},
          {"at", 1765650000123},
          {"frames", end["runFrame"]},
          {"rules", JsonValue::object()}};
}

class ReplayFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(kDir);
    fs::create_directories(kDir / "data");
    display.start();
  }
  void TearDown() override { podem::e2e::killAndReap(game); }

  void launch(std::vector<std::string> extra = {}) {
    // The flow is under test, not the drawing: cairo's 2D forms stand still between animations,
    // where the GL passes keep the sky moving, so a card can be seen to settle.
    std::vector<std::string> argv = {PODEM_EXECUTABLE, "nogl=1"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    game = podem::e2e::spawn(argv,
                             {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + (kDir / "data").string(),
                              "SDL_AUDIODRIVER=dummy", "PODEM_REPORT_URL=none"},
                             {.out = out});
    ::close(out);
    ASSERT_GT(game, 0);
    window = display.awaitWindow("Podem 3");
  }
  // Presses the menu's hall item, where the game's layout puts it in the window's safe frame.
  void openHall() {
    const auto [width, height] = display.size(window);
    const podem::SafeFrame safe = podem::computeSafeFrame(width, height, 1, {});
    for (const podem::MenuItem& item : podem::menuItems(safe.width, safe.height, podem::MenuSettings{}, 1)) {
      if (item.id == podem::MenuItemId::Hall) display.click(window, safe.x + item.x, safe.y + item.y);
    }
  }
  // Waits for a console line starting with `start`; the whole line, or empty after `limit`.
  std::string awaitLine(const std::string& start) const {
    std::string found;
    waitUntil([&] {
      std::ifstream in(console);
      for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) found = line;
      }
      return !found.empty();
    });
    return found;
  }
  int quit() {
    kill(game, SIGTERM);
    const int code = podem::e2e::waitExit(game, kPatience);
    game = -1;
    return code;
  }

  podem::e2e::XvfbDisplay display;
  fs::path console = kDir / "console.txt";
  pid_t game = -1;
  podem::e2e::XWindow window = 0;
};

TEST_F(ReplayFlowTest, WatchAHallRowToItsScoreThenExportAndWatchTheFile) {
  const JsonValue row = recordedRow();
  ASSERT_TRUE(row["score"].is_number());
  const std::string score = row["score"].dump();
  ASSERT_GT(row["score"].get<int>(), 0);
  store("podem:hall:3:pilot", podem::jsonText(JsonValue::array({row})));
  store("podem:best:3:pilot", score);

  launch({"--screenshot=" + (kDir / "replay-1-back-on-the-hall.png").string()});
  const podem::e2e::Picture menu = display.grab(window);
  openHall();
  ASSERT_TRUE(display.awaitChange(window, menu, kNewScreen)) << "the hall did not open";
  const auto hall = display.awaitSteady(window);
  ASSERT_TRUE(hall) << "the hall never settled";
  display.key("Down");
  display.key("Return");
  // The arrows speed the replay up only once it runs; on the hall they would turn the shelf.
  ASSERT_TRUE(display.awaitChange(window, *hall, kNewScreen)) << "the replay did not start";
  display.key("Right");
  display.key("Right");
  const std::string ended = awaitLine("[podem] Replay ended");
  EXPECT_EQ(ended, "[podem] Replay ended at " + score + " of " + score);
  const auto telemetry = stored("podem:telemetry");

  display.key("e");
  const std::string saved = awaitLine("[podem] replay saved: ");
  ASSERT_FALSE(saved.empty());
  const fs::path file = saved.substr(std::string("[podem] replay saved: ").size());
  EXPECT_EQ(file.parent_path(), kDir / "data");
  EXPECT_EQ(quit(), 0);
  EXPECT_EQ(stored("podem:hall:3:pilot"), podem::jsonText(JsonValue::array({row})));
  EXPECT_EQ(stored("podem:best:3:pilot"), score);
  EXPECT_EQ(stored("podem:telemetry"), telemetry);

  // A file given at launch is watched from the first frame on.
  launch({"--replay=" + file.string(), "--screenshot=" + (kDir / "replay-2-file-watched.png").string()});
  display.key("Right");
  display.key("Right");
  EXPECT_EQ(awaitLine("[podem] Replay ended"), "[podem] Replay ended at " + score + " of " + score);
  EXPECT_EQ(quit(), 0);

  const fs::path damaged = kDir / "damaged.json";
  std::ofstream(damaged) << "{\"format\":\"podem-replay\"";
  launch({"--replay=" + damaged.string(), "--screenshot=" + (kDir / "replay-3-refused.png").string()});
  EXPECT_EQ(awaitLine("[podem] Replay"), "[podem] Replay refused: the file is damaged");
  EXPECT_EQ(quit(), 0);  // it stayed open, on the hall
  for (const char* png :
       {"replay-1-back-on-the-hall.png", "replay-2-file-watched.png", "replay-3-refused.png"})
    EXPECT_TRUE(fs::exists(kDir / png)) << png;
}

}  // namespace
