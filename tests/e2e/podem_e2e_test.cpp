// Runs the real podem under Xvfb for a number of frames and inspects the screenshot of what it
// presented, its stderr and its window placement record. Faults of the GL drawing path are asked
// for through PODEM_GL_FAULT; window resizes are made by xdotool while the game runs.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The one line of a game that finds no sound output.
constexpr const char* kSilentLine =
    "podem: no audio output (SDL's dummy audio driver); continuing without sound\n";

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }
};

Screenshot loadPng(const fs::path& path) {
  Screenshot shot;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    shot.width = cairo_image_surface_get_width(image);
    shot.height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < shot.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      shot.pixels.insert(shot.pixels.end(), row, row + shot.width);
    }
  }
  cairo_surface_destroy(image);
  return shot;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A picture, not a blank: many colours and plenty of non-black pixels.
bool showsAPicture(const Screenshot& shot) {
  std::set<std::uint32_t> colours;
  std::size_t lit = 0;
  for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
    const std::uint32_t rgb = shot.pixels[i] & 0xFFFFFFu;
    colours.insert(rgb);
    lit += rgb > 0x202020u ? 1 : 0;
  }
  return colours.size() > 100 && lit * 20 > shot.pixels.size();
}

// The rectangle (x, y, width, height) of a screenshot, as a screenshot of its own.
Screenshot crop(const Screenshot& shot, int x, int y, int width, int height) {
  Screenshot part{width, height, {}};
  for (int row = y; row < y + height; ++row) {
    const auto* start = shot.pixels.data() + static_cast<std::size_t>(row) * shot.width + x;
    part.pixels.insert(part.pixels.end(), start, start + width);
  }
  return part;
}

class PodemE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(PODEM_E2E_TEMP) / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
  }

  // Runs podem with the given arguments (and environment assignments); returns its exit code. The
  // game runs without sound here (SDL's dummy driver), and says so in one line.
  int runPodem(const std::string& arguments, const std::string& environment = "") {
    return runUnderXvfb(podemCommand(arguments), environment);
  }
  // Runs podem and, once its window is up, resizes it to each size in turn, a second apart.
  int runPodemResizing(const std::string& arguments, const std::vector<std::pair<int, int>>& sizes) {
    std::string script =
        podemCommand(arguments) + " & game=\\$!; xdotool search --sync --name '^Podem 3$' >/dev/null";
    for (const auto& [width, height] : sizes) {
      script += "; xdotool search --name '^Podem 3$' windowsize " + std::to_string(width) + " " +
                std::to_string(height) + "; sleep 1";
    }
    return runUnderXvfb("sh -c \"" + script + "; wait \\$game\"");
  }
  std::string podemCommand(const std::string& arguments) const {
    return "'" + std::string(PODEM_EXECUTABLE) + "' " + arguments + " 2>'" +
           (folder / "stderr.txt").string() + "'";
  }
  int runUnderXvfb(const std::string& command, const std::string& environment = "") {
    const std::string line = "env PODEM_DATA_DIR='" + (folder / "data").string() +
                             "' SDL_AUDIODRIVER=dummy " + environment + " xvfb-run -a " + command;
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string shotArguments(int frames = 20) const {
    return "--frames=" + std::to_string(frames) + " --screenshot='" + (folder / "shot.png").string() + "'";
  }
  Screenshot shot() const { return loadPng(folder / "shot.png"); }
  // The screenshot is a picture of the given size.
  void expectPictureOf(int width, int height, const std::string& note = "") const {
    const Screenshot picture = shot();
    EXPECT_EQ(picture.width, width) << note;
    EXPECT_EQ(picture.height, height) << note;
    EXPECT_TRUE(showsAPicture(picture)) << note;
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
};

TEST_F(PodemE2eTest, FirstLaunchPresentsAPictureAt620By920ThroughGl) {
  ASSERT_EQ(runPodem(shotArguments() + " seed=e2e"), 0) << errors();
  const Screenshot picture = shot();
  EXPECT_EQ(picture.width, 620);
  EXPECT_EQ(picture.height, 920);
  EXPECT_TRUE(showsAPicture(picture));
  EXPECT_EQ(errors(), "");
  EXPECT_NE(stderrText().find(kSilentLine), std::string::npos) << stderrText();
  const std::string text = readText(record());
  EXPECT_NE(text.find("\"width\": 620"), std::string::npos) << text;
  EXPECT_NE(text.find("\"height\": 920"), std::string::npos) << text;
}

TEST_F(PodemE2eTest, NoglDrawsWithCairoAndSaysNothing) {
  ASSERT_EQ(runPodem(shotArguments() + " nogl=1"), 0) << errors();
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
    ASSERT_EQ(runPodem(shotArguments(), std::string("PODEM_GL_FAULT=") + c.fault), 0) << c.fault << errors();
    expectPictureOf(620, 920, c.fault);
    const std::string text = errors();
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

// A window squeezed to one pixel, then opened again: the game keeps drawing.
TEST_F(PodemE2eTest, AWindowResizedToOnePixelAndBackShowsThePicture) {
  ASSERT_EQ(runPodemResizing(shotArguments(300), {{1, 1}, {700, 800}}), 0) << errors();
  expectPictureOf(700, 800);
  EXPECT_EQ(errors(), "");
}

// An 8k window: the surface stops at 2600 x 2600 (1.35 is the widest aspect, and the cap holds
// both ways), shown at that size in the middle of the window, on black.
TEST_F(PodemE2eTest, AWindowResizedTo8kShowsThePictureCentredOnBlack) {
  ASSERT_EQ(runPodemResizing(shotArguments(40), {{7680, 4320}}), 0) << errors();
  const Screenshot picture = shot();
  ASSERT_EQ(picture.width, 7680);
  ASSERT_EQ(picture.height, 4320);
  EXPECT_TRUE(showsAPicture(crop(picture, 2840, 1160, 2000, 2000)));
  for (int y : {0, 2160, 4319}) {
    EXPECT_EQ(picture.at(10, y), 0u);
    EXPECT_EQ(picture.at(7670, y), 0u);
  }
  EXPECT_EQ(errors(), "");
}

TEST_F(PodemE2eTest, WithoutGlTheWindowSurfaceShowsTheSamePictureAfterOneLine) {
  ASSERT_EQ(runPodem(shotArguments(), "SDL_OPENGL_ES_DRIVER=1 SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so"),
            0);
  const Screenshot picture = shot();
  EXPECT_EQ(picture.width, 620);
  EXPECT_EQ(picture.height, 920);
  EXPECT_TRUE(showsAPicture(picture));
  const std::string text = errors();
  EXPECT_NE(text.find("OpenGL ES"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(PodemE2eTest, RememberedSizeIsRestored) {
  writeRecord(700, 800);
  ASSERT_EQ(runPodem(shotArguments()), 0) << errors();
  const Screenshot picture = shot();
  EXPECT_EQ(picture.width, 700);
  EXPECT_EQ(picture.height, 800);
}

TEST_F(PodemE2eTest, WideWindowLetterboxesOnBlack) {
  writeRecord(1200, 700);  // aspect 1.71: the surface is 945 x 700, centred
  ASSERT_EQ(runPodem(shotArguments()), 0) << errors();
  const Screenshot picture = shot();
  ASSERT_EQ(picture.width, 1200);
  ASSERT_EQ(picture.height, 700);
  for (int y : {0, 350, 699}) {
    EXPECT_EQ(picture.at(10, y), 0u);
    EXPECT_EQ(picture.at(126, y), 0u);
    EXPECT_EQ(picture.at(1073, y), 0u);
    EXPECT_EQ(picture.at(1190, y), 0u);
  }
  EXPECT_TRUE(showsAPicture(picture));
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
  ASSERT_EQ(runPodem(shotArguments(), "PODEM_ASSET_DIR='" + assets.string() + "'"), 0) << errors();
  EXPECT_TRUE(showsAPicture(shot()));
}

TEST_F(PodemE2eTest, MalformedHostOptionIsRefused) {
  EXPECT_EQ(runPodem("--frames=none"), 2);
  EXPECT_NE(errors().find("--frames"), std::string::npos);
}

}  // namespace
