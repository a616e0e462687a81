// The real podem on its own Xvfb display, driven by real X input (xdotool, and an X window of the
// test's own that takes the keyboard focus away): a run pauses when the window loses the focus and
// waits for the player; F11 and Alt+Enter switch full screen and the next launch opens the way the
// last one was left; a placement record that fits no display opens a sane window; the signing
// card takes typed initials at once. The game runs with the debug key, so its gameplay events
// arrive here on a pipe as "[podem]" lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e_game/game_driver.h"

// Xlib last: its macros (None, Status, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The Xvfb screen the game runs on.
constexpr int kScreenWidth = 900;
constexpr int kScreenHeight = 1000;

// How long the run that is never tapped lives (seed "podem-demo", three orbits, pilot): under
// 10 s of play. A paused run outlives it by far.
constexpr auto kUntappedRunLife = 10s;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window of another program: mapped, it takes the keyboard focus from the game.
class OtherWindow {
 public:
  explicit OtherWindow(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (!display_) return;
    const Window root = DefaultRootWindow(display_);
    window_ = XCreateSimpleWindow(display_, root, kScreenWidth - 120, 20, 100, 100, 0, 0, 0);
    XMapWindow(display_, window_);
    XSync(display_, False);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  ~OtherWindow() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;

  bool open() const { return display_ != nullptr; }

 private:
  Display* display_;
  Window window_ = 0;
};

class PodemInputE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(PODEM_E2E_TEMP) / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    ASSERT_TRUE(display.start(std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"));
  }
  void TearDown() override {
    podem::e2e::killAndReap(game);
    if (events >= 0) close(events);
  }

  // Starts podem with the debug key (its events come back on a pipe) and waits for its window.
  void launch() {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    game = podem::e2e::spawn({PODEM_EXECUTABLE, "debug=1"},
                             {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + (folder / "data").string(),
                              "SDL_AUDIODRIVER=dummy", "PODEM_REPORT_URL=none"},
                             ends[1]);
    close(ends[1]);
    if (events >= 0) close(events);
    events = ends[0];
    fcntl(events, F_SETFL, O_NONBLOCK);
    output.clear();
    ASSERT_GT(game, 0);
    window = display.awaitGameWindow();
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(500ms);
  }
  int quit() {
    kill(game, SIGTERM);
    const int code = podem::e2e::waitExit(game, 20s);
    game = -1;
    return code;
  }

  // Everything podem has printed so far.
  const std::string& printed() {
    char buffer[4096];
    for (ssize_t got; (got = read(events, buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    return output;
  }
  bool printedWithin(const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (printed().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(100ms);
    }
    return true;
  }

  void key(const std::string& name) { display.run("xdotool key --delay 60 " + name); }
  void focusGame() { display.run("xdotool windowfocus --sync " + window + " 2>/dev/null"); }

  // The game window's client size on the screen.
  std::pair<int, int> windowSize() const {
    Display* x = XOpenDisplay(display.name().c_str());
    if (!x) return {0, 0};
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, std::stoul(window), &attributes);
    XCloseDisplay(x);
    return {attributes.width, attributes.height};
  }
  // Where the game window's client area sits on the screen.
  std::pair<int, int> windowPosition() const {
    Display* x = XOpenDisplay(display.name().c_str());
    if (!x) return {-1, -1};
    int left = -1;
    int top = -1;
    Window child = 0;
    XTranslateCoordinates(x, std::stoul(window), DefaultRootWindow(x), 0, 0, &left, &top, &child);
    XCloseDisplay(x);
    return {left, top};
  }
  std::string record() const { return readText(folder / "data" / ".window-state.json"); }
  void writeRecord(const std::string& fields) const {
    std::ofstream(folder / "data" / ".window-state.json") << R"({"main": {)" << fields << "}}";
  }

  // A text value of the game's store (it is in WAL mode, so it reads while the game runs).
  std::optional<std::string> stored(const std::string& key) const {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    const fs::path path = folder / "data" / "podem.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 500);
      sqlite3_stmt* query = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &query, nullptr) == SQLITE_OK &&
          sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
          sqlite3_step(query) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      }
      sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
  }

  fs::path folder;
  podem::e2e::XDisplay display{300};
  pid_t game = -1;
  int events = -1;
  std::string output;
  std::string window;
};

TEST_F(PodemInputE2eTest, LosingTheFocusPausesARunUntilThePlayerResumesIt) {
  launch();
  key("space");
  ASSERT_TRUE(printedWithin("[podem] run_start", 5s)) << printed();
  {
    const OtherWindow other(display.name());
    ASSERT_TRUE(other.open());
    std::this_thread::sleep_for(kUntappedRunLife + 5s);
    EXPECT_EQ(printed().find("run_end"), std::string::npos) << "the run went on without the focus";
  }
  focusGame();
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(printed().find("run_end"), std::string::npos) << "the focus coming back resumed the run";
  key("Escape");
  EXPECT_TRUE(printedWithin("[podem] run_end", kUntappedRunLife + 10s)) << "the resumed run never ended";
  EXPECT_EQ(quit(), 0);
}

// Alt+Enter is taken during a run: were it also Enter, the craft would switch orbit.
TEST_F(PodemInputE2eTest, F11AndAltEnterSwitchFullScreenAndTheNextLaunchRemembers) {
  const std::pair<int, int> windowed{620, 920};
  const std::pair<int, int> fullscreen{kScreenWidth, kScreenHeight};
  launch();
  EXPECT_EQ(windowSize(), windowed);
  key("F11");
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(windowSize(), fullscreen);
  EXPECT_NE(record().find("\"fullscreen\": true"), std::string::npos) << record();
  ASSERT_EQ(quit(), 0);
  EXPECT_NE(record().find("\"fullscreen\": true"), std::string::npos) << record();

  launch();
  EXPECT_EQ(windowSize(), fullscreen);
  key("space");
  ASSERT_TRUE(printedWithin("[podem] run_start", 5s)) << printed();
  key("alt+Return");
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(windowSize(), windowed);
  EXPECT_EQ(printed().find("switch_input"), std::string::npos);
  EXPECT_NE(record().find("\"fullscreen\": false"), std::string::npos) << record();
  ASSERT_EQ(quit(), 0);
  EXPECT_NE(record().find("\"fullscreen\": false"), std::string::npos) << record();
}

// Hand-edited or stale records: the window still opens whole on the screen, at least at its
// minimum size.
TEST_F(PodemInputE2eTest, ARecordThatFitsNoDisplayOpensASaneWindow) {
  struct Case {
    const char* what;
    const char* fields;
    std::pair<int, int> size;
  };
  const Case cases[] = {
      {"absurdly wide",
       R"("width": 100000, "height": 800, "x": 20, "y": 20, "prev_x": 20, "prev_y": 20)",
       {kScreenWidth, 800}},
      {"on a display that has gone",
       R"("width": 700, "height": 800, "x": 5000, "y": 4000, "prev_x": 5000,
          "prev_y": 4000)",
       {700, 800}},
      {"a negative size",
       R"("width": -700, "height": 800, "x": 20, "y": 20, "prev_x": 20, "prev_y": 20)",
       {620, 920}},
      {"tiny and far to the top left",
       R"("width": 3, "height": 3, "x": -90000, "y": -90000, "prev_x": -90000,
          "prev_y": -90000)",
       {320, 568}},
  };
  for (const Case& c : cases) {
    writeRecord(std::string(c.fields) +
                R"(, "maximized": false, "visible": true, "decorated": true, "fullscreen": false)");
    launch();
    EXPECT_EQ(windowSize(), c.size) << c.what;
    const auto [x, y] = windowPosition();
    EXPECT_GE(x, 0) << c.what;
    EXPECT_GE(y, 0) << c.what;
    EXPECT_LE(x + c.size.first, kScreenWidth) << c.what;
    EXPECT_LE(y + c.size.second, kScreenHeight) << c.what;
    ASSERT_EQ(quit(), 0) << c.what;
  }
}

// No tap on the slots: the letters go straight in. S and M (sound and music elsewhere) only type.
TEST_F(PodemInputE2eTest, TypingThreeLettersOnTheSigningCardSignsTheRow) {
  const std::string hallKey = "podem:hall:3:pilot";
  launch();
  // Taps at an uneven beat until a run ends with points; a pointless run is retried by the taps.
  const std::regex scored(R"(\[podem\] run_end \{"score":[1-9])");
  key("space");
  bool placed = false;
  for (int i = 0; i < 600 && !placed; ++i) {
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(180 + (i * 37) % 220));
    placed = std::regex_search(printed(), scored);
  }
  ASSERT_TRUE(placed) << "no run scored";
  // The row is stored, nameless, when the death has played out and the signing card opens.
  for (int i = 0; i < 100 && !stored(hallKey); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(stored(hallKey).has_value());
  std::this_thread::sleep_for(300ms);
  display.run("xdotool type --delay 120 smp");
  std::optional<std::string> rows;
  for (int i = 0; i < 50 && (!rows || rows->find("\"name\":\"SMP\"") == std::string::npos); ++i) {
    std::this_thread::sleep_for(100ms);
    rows = stored(hallKey);
  }
  EXPECT_NE(rows->find("\"name\":\"SMP\""), std::string::npos) << *rows;
  EXPECT_NE(stored("podem:sound"), "0");
  EXPECT_FALSE(stored("podem:music").has_value());
  key("Return");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(stored("podem:hall:signature"), "SMP");
  EXPECT_EQ(quit(), 0);
}

}  // namespace
