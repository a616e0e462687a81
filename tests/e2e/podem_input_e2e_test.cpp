// The real podem on its own Xvfb display, driven by real X input (xdotool, and an X window of the
// test's own that takes the keyboard focus away): a run pauses when the window loses the focus and
// waits for the player; F11 and Alt+Enter switch full screen and the next launch opens the way the
// last one was left; a placement record that fits no display opens a sane window; the signing
// card takes typed initials at once; the window carries the game's icon. The game runs with the debug key, so
// its gameplay events arrive here on a pipe as "[podem]" lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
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

// The run that is never tapped (seed "podem-demo", three orbits, pilot) ends after 7.4 s of play
// with 14 points, enough for the hall of fame. On a busy machine software GL may show few frames
// a second, and the game then plays slower than real time (at most three steps a frame): limits
// here are generous, and what must not happen is judged by events that stop coming.
constexpr const char* kUntappedRunEnd = R"([podem] run_end {"score":14,)";
constexpr auto kRunLimit = 150s;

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
    podem::e2e::killAndReap(windowManager, SIGTERM);
    if (events >= 0) close(events);
  }

  void startWindowManager() {
    windowManager = podem::e2e::spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display.name()});
    ASSERT_GT(windowManager, 0);
    std::this_thread::sleep_for(1500ms);
  }

  // Starts podem with the debug key (its events come back on a pipe) and waits for its window.
  void launch() {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    game = podem::e2e::spawn({PODEM_EXECUTABLE, "debug=1"},
                             {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + (folder / "data").string(),
                              "SDL_AUDIODRIVER=dummy"},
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
  // The size of the first icon on the game window (its _NET_WM_ICON begins width, height).
  std::pair<long, long> iconSize() const {
    Display* x = XOpenDisplay(display.name().c_str());
    if (!x) return {0, 0};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::pair<long, long> size{0, 0};
    if (XGetWindowProperty(x, std::stoul(window), XInternAtom(x, "_NET_WM_ICON", False), 0, 2, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        format == 32 && count == 2) {
      const auto* values = reinterpret_cast<const long*>(data);
      size = {values[0], values[1]};
    }
    if (data) XFree(data);
    XCloseDisplay(x);
    return size;
  }
  bool windowBecomes(std::pair<int, int> size) const {
    for (int i = 0; i < 100 && windowSize() != size; ++i) std::this_thread::sleep_for(100ms);
    return windowSize() == size;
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
  // The game saves its record as the window settles, which a busy machine delays.
  bool recordSays(const std::string& text) const {
    for (int i = 0; i < 100 && record().find(text) == std::string::npos; ++i)
      std::this_thread::sleep_for(100ms);
    return record().find(text) != std::string::npos;
  }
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
  pid_t windowManager = -1;
  int events = -1;
  std::string output;
  std::string window;
};

// A run in play prints an event every pattern (about 1.4 s of play); a paused one prints nothing.
TEST_F(PodemInputE2eTest, LosingTheFocusPausesARunUntilThePlayerResumesIt) {
  launch();
  key("space");
  ASSERT_TRUE(printedWithin("[podem] run_start", 30s)) << printed();
  std::size_t paused = 0;
  {
    const OtherWindow other(display.name());
    ASSERT_TRUE(other.open());
    std::this_thread::sleep_for(2s);  // the game hears of it on its next frame
    paused = printed().size();
    std::this_thread::sleep_for(20s);
    EXPECT_EQ(printed().size(), paused) << "the run went on without the focus:\n" << printed().substr(paused);
  }
  focusGame();
  std::this_thread::sleep_for(3s);
  EXPECT_EQ(printed().size(), paused) << "the focus coming back resumed the run:\n"
                                      << printed().substr(paused);
  key("Escape");
  EXPECT_TRUE(printedWithin(kUntappedRunEnd, kRunLimit)) << "the resumed run never ended:\n" << printed();
  EXPECT_EQ(quit(), 0);
}

// Full screen is the window manager's to grant, so this test runs one. Alt+Enter is taken during
// a run: were it also Enter, the craft would switch orbit.
TEST_F(PodemInputE2eTest, F11AndAltEnterSwitchFullScreenAndTheNextLaunchRemembers) {
  const std::pair<int, int> windowed{620, 920};
  const std::pair<int, int> fullscreen{kScreenWidth, kScreenHeight};
  startWindowManager();
  launch();
  EXPECT_EQ(windowSize(), windowed);
  key("F11");
  EXPECT_TRUE(windowBecomes(fullscreen));
  EXPECT_TRUE(recordSays("\"fullscreen\": true")) << record();
  ASSERT_EQ(quit(), 0);
  EXPECT_NE(record().find("\"fullscreen\": true"), std::string::npos) << record();

  launch();
  EXPECT_TRUE(windowBecomes(fullscreen));
  key("space");
  ASSERT_TRUE(printedWithin("[podem] run_start", 30s)) << printed();
  key("alt+Return");
  EXPECT_TRUE(windowBecomes(windowed));
  EXPECT_NE(record().find("\"fullscreen\": false"), std::string::npos) << record();
  ASSERT_EQ(quit(), 0);
  EXPECT_EQ(printed().find("switch_input"), std::string::npos);
  EXPECT_NE(record().find("\"fullscreen\": false"), std::string::npos) << record();
}

// The largest raster icon (128 x 128 at twice the density) is the one set on the window.
TEST_F(PodemInputE2eTest, WindowCarriesTheGameIcon) {
  launch();
  EXPECT_EQ(iconSize(), std::make_pair(256L, 256L));
  EXPECT_EQ(quit(), 0);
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
  key("space");
  ASSERT_TRUE(printedWithin(kUntappedRunEnd, kRunLimit)) << printed();
  // The row is stored, nameless, when the death has played out and the signing card opens.
  for (int i = 0; i < 600 && !stored(hallKey); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(stored(hallKey).has_value());
  display.run("xdotool type --delay 120 smp");
  std::string rows;
  for (int i = 0; i < 300 && rows.find("\"name\":\"SMP\"") == std::string::npos; ++i) {
    std::this_thread::sleep_for(100ms);
    rows = stored(hallKey).value_or("");
  }
  EXPECT_NE(rows.find("\"name\":\"SMP\""), std::string::npos) << rows;
  EXPECT_EQ(stored("podem:hall:signature"), "SMP");
  EXPECT_NE(stored("podem:sound"), "0");
  EXPECT_FALSE(stored("podem:music").has_value());
  EXPECT_EQ(quit(), 0);
}

}  // namespace
