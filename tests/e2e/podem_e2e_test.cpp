// Runs the real podem under Xvfb for a number of frames and inspects the screenshot of what it
// presented, its stderr and its window placement record. Faults of the GL drawing path are asked
// for through PODEM_GL_FAULT; window resizes are made through the X server while the game runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e_support/child_process.h"
#include "tests/e2e_support/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using podem::e2e::Picture;

// The one line of a game that finds no sound output.
constexpr const char* kSilentLine =
    "podem: no audio output (SDL's dummy audio driver); continuing without sound\n";
// An 8k surface drawn with software GL takes minutes.
constexpr auto kRunLimit = 600s;
// How long the game is left at a size it is resized through, to draw a few frames at it.
constexpr auto kSizeHold = 500ms;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PodemE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(PODEM_E2E_TEMP) / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    display.start("1280x1024x24");
  }
  void TearDown() override { podem::e2e::killAndReap(game); }

  // Runs podem on the test's display with the given arguments (and environment assignments) and
  // returns its exit code. The game runs without sound here (SDL's dummy driver), and says so in
  // one line.
  int runPodem(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    start(arguments, environment);
    return finish();
  }
  // Runs podem and, once its window shows a picture, resizes it to each size in turn.
  int runPodemResizing(const std::vector<std::string>& arguments,
                       const std::vector<std::pair<int, int>>& sizes) {
    start(arguments, {});
    const podem::e2e::XWindow window = display.awaitWindow("Podem 3");
    for (const auto& [width, height] : sizes) {
      display.resize(window, width, height);
      std::this_thread::sleep_for(kSizeHold);
    }
    return finish();
  }
  void start(std::vector<std::string> arguments, std::vector<std::string> environment) {
    arguments.insert(arguments.begin(), PODEM_EXECUTABLE);
    environment.insert(environment.end(),
                       {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + (folder / "data").string(),
                        "SDL_AUDIODRIVER=dummy"});
    std::ofstream(folder / "stderr.txt").close();
    const int err = ::open((folder / "stderr.txt").c_str(), O_WRONLY | O_TRUNC);
    game = podem::e2e::spawn(arguments, environment, {.err = err});
    ::close(err);
  }
  int finish() {
    const int code = podem::e2e::waitExit(game, kRunLimit);
    game = -1;
    return code;
  }
  // The arguments for `frames` frames and a screenshot of the last, then `extra`.
  std::vector<std::string> shotArguments(std::vector<std::string> extra = {}, int frames = 20) const {
    extra.insert(extra.begin(),
                 {"--frames=" + std::to_string(frames), "--screenshot=" + (folder / "shot.png").string()});
    return extra;
  }
  Picture shot() const { return Picture::readPng(folder / "shot.png"); }
  // The screenshot is a picture of the given size.
  void expectPictureOf(int width, int height, const std::string& note = "") const {
    const Picture picture = shot();
    EXPECT_EQ(picture.width, width) << note;
    EXPECT_EQ(picture.height, height) << note;
    EXPECT_TRUE(picture.showsAPicture()) << note;
  }
  fs::path record() const { return folder / "data" / ".window-state.json"; }
  std::string stderrText() const { return readText(folder / "stderr.txt"); }
  // What podem wrote to stderr besides its line about running silent.
  std::string errors() const {
    std::string text = stderrText();
    const auto at = text.find(kSilentLine);
    if (at != std::string::npos) text.erase(at, std::string(kSilentLine).size());
    return text;
  }
  void writeRecord(int width, int height) const {
    std::ofstream(record()) << R"({"main": {"width": )" << width << R"(, "height": )" << height
                            << R"(, "x": 20, "y": 20, "prev_x": 20, "prev_y": 20, "maximized": false,
                                  "visible": true, "decorated": true, "fullscreen": false}})";
  }

  fs::path folder;
  podem::e2e::XvfbDisplay display;
  pid_t game = -1;
};

TEST_F(PodemE2eTest, FirstLaunchPresentsAPictureAt620By920ThroughGl) {
  ASSERT_EQ(runPodem(shotArguments({"seed=e2e"})), 0) << errors();
  const Picture picture = shot();
  EXPECT_EQ(picture.width, 620);
  EXPECT_EQ(picture.height, 920);
  EXPECT_TRUE(picture.showsAPicture());
  EXPECT_EQ(errors(), "");
  EXPECT_NE(stderrText().find(kSilentLine), std::string::npos) << stderrText();
  const std::string text = readText(record());
  EXPECT_NE(text.find("\"width\": 620"), std::string::npos) << text;
  EXPECT_NE(text.find("\"height\": 920"), std::string::npos) << text;
}

// The first frame is drawn with cairo and presented without GL; the GL canvas is prepared meanwhile
// and switched in by itself, and the frames counted after it are real pictures.
TEST_F(PodemE2eTest, StartsOnCairoThenSwitchesToTheGlCanvasByItself) {
  ASSERT_EQ(runPodem(shotArguments(), {"PODEM_STARTUP_TRACE=1"}), 0) << errors();
  const std::string text = errors();
  const auto shown = text.find("first frame presented");
  const auto switched = text.find("switched to gl ");
  ASSERT_NE(shown, std::string::npos) << text;
  ASSERT_NE(switched, std::string::npos) << text;
  EXPECT_LT(shown, switched) << text;
  EXPECT_EQ(text.find("podem:"), std::string::npos) << text;
  expectPictureOf(620, 920);
}

TEST_F(PodemE2eTest, NoglDrawsWithCairoAndSaysNothing) {
  ASSERT_EQ(runPodem(shotArguments({"nogl=1"})), 0) << errors();
  expectPictureOf(620, 920);
  EXPECT_EQ(errors(), "");
}

// Whatever fails on the GL path, and whenever (frame 20 is the last one shown, and the one in the
// screenshot), the game goes on drawing with cairo and says so in one line.
TEST_F(PodemE2eTest, AFailingGlPathFallsBackToCairoAfterOneLine) {
  struct Case {
    const char* fault;
    const char* said;
  };
  for (const Case& c : {Case{"context", "no OpenGL ES 3.0 context (refused by PODEM_GL_FAULT)"},
                        Case{"compile@10", "does not compile"}, Case{"link@10", "does not link"},
                        Case{"upload@10", "GL error 0x0501"}, Case{"upload@20", "GL error 0x0501"},
                        Case{"limit=512", "620x920 surface is larger than the GL texture limit of 512"}}) {
    ASSERT_EQ(runPodem(shotArguments(), {std::string("PODEM_GL_FAULT=") + c.fault}), 0)
        << c.fault << errors();
    expectPictureOf(620, 920, c.fault);
    const std::string text = errors();
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

// A window squeezed to one pixel, then opened again: the game keeps drawing.
TEST_F(PodemE2eTest, AWindowResizedToOnePixelAndBackShowsThePicture) {
  ASSERT_EQ(runPodemResizing(shotArguments({}, 300), {{1, 1}, {700, 800}}), 0) << errors();
  expectPictureOf(700, 800);
  EXPECT_EQ(errors(), "");
}

// An 8k window: the surface stops at 2600 x 2600 (1.35 is the widest aspect, and the cap holds
// both ways), shown at that size in the middle of the window, on black.
TEST_F(PodemE2eTest, AWindowResizedTo8kShowsThePictureCentredOnBlack) {
  ASSERT_EQ(runPodemResizing(shotArguments({}, 40), {{7680, 4320}}), 0) << errors();
  const Picture picture = shot();
  ASSERT_EQ(picture.width, 7680);
  ASSERT_EQ(picture.height, 4320);
  EXPECT_TRUE(picture.crop(2840, 1160, 2000, 2000).showsAPicture());
  for (int y : {0, 2160, 4319}) {
    EXPECT_EQ(picture.at(10, y), 0u);
    EXPECT_EQ(picture.at(7670, y), 0u);
  }
  EXPECT_EQ(errors(), "");
}

// EGL finds no driver at all: the game stays on the window surface.
TEST_F(PodemE2eTest, WithoutGlTheWindowSurfaceShowsTheSamePictureAfterOneLine) {
  ASSERT_EQ(runPodem(shotArguments(), {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json"}), 0);
  const Picture picture = shot();
  EXPECT_EQ(picture.width, 620);
  EXPECT_EQ(picture.height, 920);
  EXPECT_TRUE(picture.showsAPicture());
  const std::string text = errors();
  EXPECT_NE(text.find("OpenGL ES"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(PodemE2eTest, RememberedSizeIsRestored) {
  writeRecord(700, 800);
  ASSERT_EQ(runPodem(shotArguments()), 0) << errors();
  const Picture picture = shot();
  EXPECT_EQ(picture.width, 700);
  EXPECT_EQ(picture.height, 800);
}

TEST_F(PodemE2eTest, WideWindowLetterboxesOnBlack) {
  writeRecord(1200, 700);  // aspect 1.71: the surface is 945 x 700, centred
  ASSERT_EQ(runPodem(shotArguments()), 0) << errors();
  const Picture picture = shot();
  ASSERT_EQ(picture.width, 1200);
  ASSERT_EQ(picture.height, 700);
  for (int y : {0, 350, 699}) {
    EXPECT_EQ(picture.at(10, y), 0u);
    EXPECT_EQ(picture.at(126, y), 0u);
    EXPECT_EQ(picture.at(1073, y), 0u);
    EXPECT_EQ(picture.at(1190, y), 0u);
  }
  EXPECT_TRUE(picture.showsAPicture());
}

TEST_F(PodemE2eTest, DamagedRecordIsIgnoredAndRewritten) {
  std::ofstream(record()) << "{\"main\": {\"width\": 9";
  ASSERT_EQ(runPodem(shotArguments()), 0) << errors();
  EXPECT_EQ(shot().width, 620);
  const std::string text = readText(record());
  EXPECT_NE(text.find("\"fullscreen\": false"), std::string::npos) << text;
}

// Damaged or missing assets: a truncated sound, an empty music file, a corrupt studio sign and
// missing icons. The game goes on without each of them and still shows its picture.
TEST_F(PodemE2eTest, DamagedAssetsAreLeftOutAndTheGameGoesOn) {
  const fs::path assets = folder / "assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(PODEM_ASSET_SOURCE)) {
    if (entry.path().filename() == "CMakeFiles") continue;
    if (entry.is_directory() && entry.path().filename() != "fonts") {
      fs::copy(entry.path(), assets / entry.path().filename(), fs::copy_options::recursive);
    } else {
      fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  const auto damage = [&](const fs::path& file, const std::string& bytes) {
    fs::remove(assets / file);
    std::ofstream(assets / file, std::ios::binary) << bytes;
  };
  damage("sfx/score.wav", "RIFF\x24\x00\x00\x00WAVEfmt ");
  damage("podem-menu.m4a", "");
  damage("brand/mossgate.webp", "RIFF\x10\x00\x00\x00WEBPVP8L garbage");
  fs::remove(assets / "icons" / "32x32.png");
  fs::remove(assets / "icons" / "128x128.png");
  ASSERT_EQ(runPodem(shotArguments(), {"PODEM_ASSET_DIR=" + assets.string()}), 0) << errors();
  EXPECT_TRUE(shot().showsAPicture());
}

TEST_F(PodemE2eTest, MalformedHostOptionIsRefused) {
  EXPECT_EQ(runPodem({"--frames=none"}), 2);
  EXPECT_NE(errors().find("--frames"), std::string::npos);
}

}  // namespace
