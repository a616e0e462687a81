// The real podem on its own Xvfb display, driven by real X input (XTest, and an X window of the
// test's own that takes the keyboard focus away): a run pauses when the window loses the focus and
// waits for the player; F11 and Alt+Enter switch full screen and the next launch opens the way the
// last one was left; a placement record that fits no display opens a sane window; the signing
// card takes typed initials at once; the window carries the game's icon. The game runs with the debug key, so
// its gameplay events arrive here on a pipe as "[podem]" lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e_support/child_process.h"
#include "tests/e2e_support/stored_value.h"
#include "tests/e2e_support/xvfb_display.h"

// Xlib last: its macros (None, Status, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using podem::e2e::kPatience;
using podem::e2e::waitUntil;

// The Xvfb screen the game runs on.
constexpr int kScreenWidth = 900;
constexpr int kScreenHeight = 1000;

// The run that is never tapped (seed "podem-demo", three orbits, pilot) ends after 7.4 s of play
// with 14 points, enough for the hall of fame. On a busy machine software GL may show few frames
// a second, and the game then plays slower than real time (at most three steps a frame): limits
// here are generous, and what must not happen is judged by events that stop coming.
constexpr const char* kUntappedRunEnd = R"([podem] run_end {"score":14,)";
constexpr auto kRunLimit = 150s;
// How long a paused run is watched for events that must not come: a pattern takes about 1.4 s of
// play, longer on a busy machine.
constexpr auto kHold = 8s;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window of another program: mapped, it takes the keyboard focus from the game.
class OtherWindow {
 public:
  explicit OtherWindow(const podem::e2e::XvfbDisplay& display) : display_(display) {
    Display* x = display_.connection();
    window_ = XCreateSimpleWindow(x, DefaultRootWindow(x), kScreenWidth - 120, 20, 100, 100, 0, 0, 0);
    XMapWindow(x, window_);
    display_.check("mapping a window of another program");
    display_.focus(window_);
  }
  ~OtherWindow() {
    XDestroyWindow(display_.connection(), window_);
    XSync(display_.connection(), False);
  }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;

 private:
  const podem::e2e::XvfbDisplay& display_;
  Window window_ = 0;
};

// Whether a window manager runs: it names its check window on the root.
bool windowManagerRuns(const podem::e2e::XvfbDisplay& display) {
  return display.property(display.root(), "_NET_SUPPORTING_WM_CHECK", 1).size() == 1;
}

class PodemInputE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(PODEM_E2E_TEMP) / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    display.start(std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24");
  }
  void TearDown() override {
    podem::e2e::killAndReap(game);
    podem::e2e::killAndReap(windowManager, SIGTERM);
    if (events >= 0) close(events);
  }

  void startWindowManager() {
    windowManager = podem::e2e::spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display.name()});
    ASSERT_GT(windowManager, 0);
    ASSERT_TRUE(waitUntil([&] { return windowManagerRuns(display); })) << "openbox did not take the display";
  }

  // Starts podem with the debug key (its events come back on a pipe) and waits for its window.
  void launch() {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    game = podem::e2e::spawn({PODEM_EXECUTABLE, "debug=1"},
                             {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + (folder / "data").string(),
                              "SDL_AUDIODRIVER=dummy"},
                             {.out = ends[1]});
    close(ends[1]);
    if (events >= 0) close(events);
    events = ends[0];
    fcntl(events, F_SETFL, O_NONBLOCK);
    output.clear();
    ASSERT_GT(game, 0);
    window = display.awaitWindow("Podem 3");
  }
  int quit() {
    kill(game, SIGTERM);
    const int code = podem::e2e::waitExit(game, kPatience);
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
    return waitUntil([&] { return printed().find(text) != std::string::npos; }, limit);
  }

  void key(const std::string& name) { display.key(name); }

  std::pair<int, int> windowSize() const { return display.size(window); }
  // The size of the first icon on the game window (its _NET_WM_ICON begins width, height).
  std::pair<long, long> iconSize() const {
    const std::vector<long> size = display.property(window, "_NET_WM_ICON", 2);
    return size.size() == 2 ? std::make_pair(size[0], size[1]) : std::make_pair(0L, 0L);
  }
  bool windowBecomes(std::pair<int, int> size) const {
    return waitUntil([&] { return windowSize() == size; });
  }
  std::string record() const { return readText(folder / "data" / ".window-state.json"); }
  // The game saves its record as the window settles, which a busy machine delays.
  bool recordSays(const std::string& text) const {
    return waitUntil([&] { return record().find(text) != std::string::npos; });
  }
  void writeRecord(const std::string& fields) const {
    std::ofstream(folder / "data" / ".window-state.json") << R"({"main": {)" << fields << "}}";
  }

  // A text value of the game's store (it is in WAL mode, so it reads while the game runs).
  std::optional<std::string> stored(const std::string& key) const {
    return podem::e2e::storedValue(folder / "data" / "podem.db", key);
  }

  fs::path folder;
  podem::e2e::XvfbDisplay display;
  pid_t game = -1;
  pid_t windowManager = -1;
  int events = -1;
  std::string output;
  podem::e2e::XWindow window = 0;
};

// A run in play prints an event every pattern (about 1.4 s of play); a paused one prints nothing.
TEST_F(PodemInputE2eTest, LosingTheFocusPausesARunUntilThePlayerResumesIt) {
  launch();
  key("space");
  ASSERT_TRUE(printedWithin("[podem] run_start", 30s)) << printed();
  std::size_t paused = 0;
  {
    const podem::e2e::Picture playing = display.grab(window);
    const OtherWindow other(display);
    // The game hears of it on its next frame and shows the pause card, which then stands still.
    ASSERT_TRUE(display.awaitChange(window, playing, podem::e2e::kNewScreen) && display.awaitSteady(window))
        << "the run did not stop without the focus";
    paused = printed().size();
    // That nothing comes is what is tested: the hold spans several patterns of play.
    std::this_thread::sleep_for(kHold);
    EXPECT_EQ(printed().size(), paused) << "the run went on without the focus:\n" << printed().substr(paused);
  }
  display.focus(window);
  std::this_thread::sleep_for(kHold);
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
  EXPECT_TRUE(recordSays("\"fullscreen\": false")) << record();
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
    const auto [x, y] = display.position(window);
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
  ASSERT_TRUE(waitUntil([&] { return stored(hallKey).has_value(); }));
  display.type("smp");
  EXPECT_TRUE(waitUntil([&] {
    return stored(hallKey).value_or("").find("\"name\":\"SMP\"") != std::string::npos;
  })) << stored(hallKey).value_or("");
  EXPECT_EQ(stored("podem:hall:signature"), "SMP");
  EXPECT_NE(stored("podem:sound"), "0");
  EXPECT_FALSE(stored("podem:music").has_value());
  EXPECT_EQ(quit(), 0);
}

}  // namespace
