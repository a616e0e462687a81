// The whole game as a player meets it: podem runs under its own Xvfb display and is driven by real
// X input events through xdotool — Space on the title, taps until the craft dies, the signing card
// with typed initials, the hall, the menu, a changed setting, quit — then relaunched to find the
// setting, the hall row and the window placement kept. The signed run is replayed with podem-sim.
// Every screen is saved as a PNG in the build folder.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e_game/game_driver.h"

// Xlib last: its macros (None, Status, Bool) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using podem::e2e::spawn;
using podem::e2e::waitExit;

const fs::path kDir = PODEM_GAME_E2E_DIR;
const std::string kDisplay = podem::e2e::displayName(200);

std::string run(const std::string& command) {
  return podem::e2e::runOn(kDisplay, command);
}

// A value of the game's store, read while the game runs (the store is in WAL mode).
std::optional<std::string> stored(const fs::path& db, const std::string& key) {
  sqlite3* handle = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(handle, 500);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT value FROM kv WHERE key = ?", -1, &statement, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(handle);
  return value;
}

// Grabs the whole X screen into a PNG; returns the mean brightness of the pixels (0…765).
double screenshot(const std::string& name) {
  Display* display = XOpenDisplay(kDisplay.c_str());
  if (!display) return -1;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  double sum = 0;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, attributes.width, attributes.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < attributes.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      row[x] = static_cast<std::uint32_t>(pixel & 0xFFFFFF);
      sum += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_surface_write_to_png(surface, (kDir / (name + ".png")).c_str());
  cairo_surface_destroy(surface);
  XDestroyImage(image);
  XCloseDisplay(display);
  return sum / (static_cast<double>(attributes.width) * attributes.height);
}

class GameFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    data = kDir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    ASSERT_TRUE(display.start());
  }
  void TearDown() override { podem::e2e::killAndReap(game); }

  void launch(std::vector<std::string> extra = {}) {
    std::vector<std::string> argv = {PODEM_EXECUTABLE};
    argv.insert(argv.end(), extra.begin(), extra.end());
    game = spawn(argv, {"DISPLAY=" + kDisplay, "PODEM_DATA_DIR=" + data.string(), "SDL_AUDIODRIVER=dummy",
                        "PODEM_REPORT_URL=none"});
    ASSERT_GT(game, 0);
    // The window is created hidden and shown when the loop starts: wait until it is viewable.
    window = display.awaitGameWindow();
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(1000ms);
  }
  void key(const std::string& name) { run("xdotool key --delay 60 " + name); }
  void click(int x, int y) {
    run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
        " click 1");
  }
  int quit() {
    kill(game, SIGTERM);
    const int code = waitExit(game, 20s);
    game = -1;
    return code;
  }

  fs::path data;
  podem::e2e::XDisplay display{200};
  pid_t game = -1;
  std::string window;
};

TEST_F(GameFlowTest, PlaySignReturnChangeQuitAndRelaunch) {
  const fs::path db = data / "podem.db";
  const std::string hallKey = "podem:hall:3:pilot";
  launch();
  EXPECT_GT(screenshot("e2e-1-title"), 20);

  // Runs start with Space; taps go on until a run dies with a place in the hall (a run that dies
  // without one is retried by the same taps).
  key("space");
  std::this_thread::sleep_for(600ms);
  screenshot("e2e-2-playing");
  bool placed = false;
  for (int i = 0; i < 600 && !placed; ++i) {
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(180 + (i * 37) % 220));
    placed = stored(db, hallKey).has_value();
  }
  ASSERT_TRUE(placed) << "no run earned a place in the hall";
  std::this_thread::sleep_for(800ms);
  screenshot("e2e-3-signing");

  // The signing card (scale 1.6 on a 620 × 920 window): tap the slots, type the initials, Enter.
  click(310, 425);
  std::this_thread::sleep_for(300ms);
  run("xdotool type --delay 120 'a-bc'");
  std::this_thread::sleep_for(300ms);
  screenshot("e2e-4-typed");
  key("Return");
  std::this_thread::sleep_for(1500ms);
  screenshot("e2e-5-hall");
  const auto rows = stored(db, hallKey);
  ASSERT_TRUE(rows.has_value());
  EXPECT_NE(rows->find("\"name\":\"ABC\""), std::string::npos) << *rows;

  // Close the hall, see the game-over card, return to the menu and switch sound off.
  key("space");
  std::this_thread::sleep_for(2500ms);  // the score has counted up and the buttons are in
  screenshot("e2e-6-game-over");
  click(310, 460 + 130);
  std::this_thread::sleep_for(800ms);
  screenshot("e2e-7-menu");
  key("s");
  std::this_thread::sleep_for(500ms);
  screenshot("e2e-8-sound-off");
  EXPECT_EQ(stored(db, "podem:sound"), "0");
  EXPECT_EQ(quit(), 0);

  // Relaunch: the setting, the hall row and the placement are kept.
  EXPECT_TRUE(fs::exists(data / ".window-state.json"));
  launch({"--frames=120", "--screenshot=" + (kDir / "e2e-9-relaunch.png").string()});
  EXPECT_EQ(waitExit(game, 60s), 0);
  game = -1;
  EXPECT_EQ(stored(db, "podem:sound"), "0");
  const auto kept = stored(db, hallKey);
  ASSERT_TRUE(kept.has_value());
  EXPECT_NE(kept->find("\"name\":\"ABC\""), std::string::npos);

  // The signed run replays to its score.
  const auto tapsAt = kept->find("\"taps\":[");
  const auto tapsEnd = kept->find(']', tapsAt);
  const std::string taps = kept->substr(tapsAt + 8, tapsEnd - tapsAt - 8);
  const auto scoreAt = kept->find("\"score\":");
  const long score = std::stol(kept->substr(scoreAt + 8));
  EXPECT_GT(score, 0);
  const std::string summary =
      run(std::string(PODEM_SIM_EXECUTABLE) +
          " --seed=podem-demo --orbits=3 --difficulty=pilot --steps=200000 --taps=" + taps);
  EXPECT_NE(summary.find("\"score\":" + std::to_string(score) + ","), std::string::npos) << summary;
}

}  // namespace
