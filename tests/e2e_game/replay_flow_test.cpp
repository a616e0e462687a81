// Watching a run again, end to end: a hall row recorded with podem-sim is put in the game's store,
// podem runs under its own Xvfb display, and real X input opens the hall, chooses the row, watches
// it (at 4×) to the row's score and lands back on the hall; the row is exported and the exported
// file watched from the command line; a damaged file is refused with one line while the game
// stays on the hall. Neither the best score, the hall rows nor the event log change. The last
// frame of each launch is saved as a PNG in the build folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/json_text.h"
#include "render/menu/menu_layout.h"
#include "tests/e2e_game/game_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using podem::JsonValue;
using podem::e2e::spawn;
using podem::e2e::waitExit;

const fs::path kDir = fs::path(PODEM_GAME_E2E_DIR) / "replay";

// The store's key-value table, opened for one statement at a time.
class Db {
 public:
  explicit Db(fs::path file) : file_(std::move(file)) {}
  std::optional<std::string> get(const std::string& key) const {
    std::optional<std::string> value;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(handle, 500);
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(handle, "SELECT value FROM kv WHERE key = ?", -1, &statement, nullptr);
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return value;
  }
  void set(const std::string& key, const std::string& value) const {
    sqlite3* handle = nullptr;
    sqlite3_open(file_.c_str(), &handle);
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

 private:
  fs::path file_;
};

// The summary podem-sim prints last.
JsonValue simSummary(const std::string& arguments) {
  const std::string out = podem::e2e::runOn(":0", std::string(PODEM_SIM_EXECUTABLE) + " " + arguments);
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
    ASSERT_TRUE(display.start());
  }
  void TearDown() override { podem::e2e::killAndReap(game); }

  void launch(std::vector<std::string> extra = {}) {
    std::vector<std::string> argv = {PODEM_EXECUTABLE};
    argv.insert(argv.end(), extra.begin(), extra.end());
    const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    game = spawn(argv,
                 {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + (kDir / "data").string(),
                  "SDL_AUDIODRIVER=dummy", "PODEM_REPORT_URL=none"},
                 out);
    ::close(out);
    ASSERT_GT(game, 0);
    window = display.awaitGameWindow();
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(1000ms);
  }
  void key(const std::string& name) { display.run("xdotool key --delay 80 " + name); }
  void openHall() {
    for (const podem::MenuItem& item : podem::menuItems(620, 920, podem::MenuSettings{}, 1)) {
      if (item.id != podem::MenuItemId::Hall) continue;
      display.run("xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(item.x)) +
                  " " + std::to_string(static_cast<int>(item.y)) + " click 1");
    }
    std::this_thread::sleep_for(800ms);
  }
  // Waits for a console line starting with `start`; the whole line, or empty after `limit`.
  std::string awaitLine(const std::string& start, std::chrono::seconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(console);
      for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) return line;
      }
      std::this_thread::sleep_for(200ms);
    }
    return "";
  }
  int quit() {
    kill(game, SIGTERM);
    const int code = waitExit(game, 20s);
    game = -1;
    return code;
  }

  podem::e2e::XDisplay display{260};
  fs::path console = kDir / "console.txt";
  pid_t game = -1;
  std::string window;
};

TEST_F(ReplayFlowTest, WatchAHallRowToItsScoreThenExportAndWatchTheFile) {
  const JsonValue row = recordedRow();
  ASSERT_TRUE(row["score"].is_number());
  const std::string score = row["score"].dump();
  ASSERT_GT(row["score"].get<int>(), 0);
  const Db db(kDir / "data" / "podem.db");
  db.set("podem:hall:3:pilot", podem::jsonText(JsonValue::array({row})));
  db.set("podem:best:3:pilot", score);

  launch({"--screenshot=" + (kDir / "replay-1-back-on-the-hall.png").string()});
  openHall();
  key("Down");
  key("Return");
  std::this_thread::sleep_for(1500ms);
  key("Right Right");
  const std::string ended = awaitLine("[podem] Replay ended", 60s);
  EXPECT_EQ(ended, "[podem] Replay ended at " + score + " of " + score);
  const auto telemetry = db.get("podem:telemetry");

  key("e");
  const std::string saved = awaitLine("[podem] replay saved: ", 10s);
  ASSERT_FALSE(saved.empty());
  const fs::path file = saved.substr(std::string("[podem] replay saved: ").size());
  EXPECT_EQ(file.parent_path(), kDir / "data");
  EXPECT_EQ(quit(), 0);
  EXPECT_EQ(db.get("podem:hall:3:pilot"), podem::jsonText(JsonValue::array({row})));
  EXPECT_EQ(db.get("podem:best:3:pilot"), score);
  EXPECT_EQ(db.get("podem:telemetry"), telemetry);

  launch({"--replay=" + file.string(), "--screenshot=" + (kDir / "replay-2-file-watched.png").string()});
  key("Right Right");
  EXPECT_EQ(awaitLine("[podem] Replay ended", 60s), "[podem] Replay ended at " + score + " of " + score);
  EXPECT_EQ(quit(), 0);

  const fs::path damaged = kDir / "damaged.json";
  std::ofstream(damaged) << "{\"format\":\"podem-replay\"";
  launch({"--replay=" + damaged.string(), "--screenshot=" + (kDir / "replay-3-refused.png").string()});
  EXPECT_EQ(awaitLine("[podem] Replay", 10s), "[podem] Replay refused: the file is damaged");
  EXPECT_EQ(quit(), 0);  // it stayed open, on the hall
  for (const char* png :
       {"replay-1-back-on-the-hall.png", "replay-2-file-watched.png", "replay-3-refused.png"})
    EXPECT_TRUE(fs::exists(kDir / png)) << png;
}

}  // namespace
