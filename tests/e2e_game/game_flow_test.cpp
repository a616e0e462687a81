// The whole game as a player meets it: podem runs under its own Xvfb display and is driven by real
// X input events — Space on the title, taps until the craft dies, the signing card with typed
// initials, the hall, the menu, a changed setting, quit — then relaunched to find the setting, the
// hall row and the window placement kept. The signed run is replayed with podem-sim. Every screen
// is saved as a PNG in the build folder. Each step waits for what the game shows or stores.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "render/screens/overlay_layout.h"
#include "render/screens/sign_layout.h"
#include "render/shared/safe_frame.h"
#include "tests/e2e_support/child_process.h"
#include "tests/e2e_support/stored_value.h"
#include "tests/e2e_support/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using podem::e2e::kNewScreen;
using podem::e2e::kPatience;
using podem::e2e::Picture;
using podem::e2e::waitUntil;

const fs::path kDir = PODEM_GAME_E2E_DIR;
const std::string kHallKey = "podem:hall:3:pilot";

class GameFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    data = kDir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    display.start();
  }
  void TearDown() override { podem::e2e::killAndReap(game); }

  void launch(std::vector<std::string> extra = {}) {
    // The flow is under test, not the drawing: cairo's 2D forms stand still between animations,
    // where the GL passes keep the sky moving, so a card can be seen to settle.
    std::vector<std::string> argv = {PODEM_EXECUTABLE, "nogl=1"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    game = podem::e2e::spawn(argv, {"DISPLAY=" + display.name(), "PODEM_DATA_DIR=" + data.string(),
                                    "SDL_AUDIODRIVER=dummy", "PODEM_REPORT_URL=none"});
    ASSERT_GT(game, 0);
    window = display.awaitWindow("Podem 3");
  }
  // The game window's surface (one surface pixel per window pixel) and its safe frame.
  podem::SafeFrame safeFrame() const {
    const auto [width, height] = display.size(window);
    return podem::computeSafeFrame(width, height, 1, {});
  }
  // Saves a picture of the game window as a PNG.
  Picture screenshot(const std::string& name, const Picture& picture) const {
    EXPECT_TRUE(picture.writePng(kDir / (name + ".png"))) << name;
    return picture;
  }
  Picture screenshot(const std::string& name) const { return screenshot(name, display.grab(window)); }
  // Waits for a screen other than `before` and then for it to stand still; the screen, or none.
  std::optional<Picture> nextScreen(const Picture& before) const {
    if (!display.awaitChange(window, before, kNewScreen)) return std::nullopt;
    return display.awaitSteady(window);
  }
  std::optional<std::string> stored(const std::string& key) const {
    return podem::e2e::storedValue(data / "podem.db", key);
  }
  bool storedHas(const std::string& key, const std::string& text) const {
    return waitUntil([&] { return stored(key).value_or("").find(text) != std::string::npos; });
  }
  int quit() {
    kill(game, SIGTERM);
    const int code = podem::e2e::waitExit(game, kPatience);
    game = -1;
    return code;
  }

  fs::path data;
  podem::e2e::XvfbDisplay display;
  pid_t game = -1;
  podem::e2e::XWindow window = 0;
};

TEST_F(GameFlowTest, PlaySignReturnChangeQuitAndRelaunch) {
  const fs::path db = data / "podem.db";
  launch();
  EXPECT_GT(screenshot("e2e-1-title").meanBrightness(), 20);

  // Runs start with Space; taps go on until a run dies with a place in the hall (a run that dies
  // without one is retried by the same taps). The taps keep a player's uneven rhythm.
  display.key("space");
  ASSERT_TRUE(storedHas("podem:telemetry", "\"run_start\"")) << "Space did not start a run";
  screenshot("e2e-2-playing");
  bool placed = false;
  for (int i = 0; i < 600 && !placed; ++i) {
    display.key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(180 + (i * 37) % 220));
    placed = stored(kHallKey).has_value();
  }
  ASSERT_TRUE(placed) << "no run earned a place in the hall";

  // The row is stored as the signing card opens: tap its slots, type the initials, Enter.
  const auto signing = display.awaitSteady(window);
  ASSERT_TRUE(signing) << "the signing card never stood still";
  screenshot("e2e-3-signing", *signing);
  const podem::SafeFrame safe = safeFrame();
  const auto sign = podem::SignLayout::compute(safe.width, safe.height, 1);
  display.click(window, safe.x + sign.slotX(1), safe.y + sign.slotY);
  display.type("a-bc");
  const int slotsLeft = static_cast<int>(safe.x + sign.slotX(0) - sign.slotPitch / 2);
  const int slotsTop = static_cast<int>(safe.y + sign.slotY - sign.slotSize);
  const auto slots = [&](const Picture& p) {
    return p.crop(slotsLeft, slotsTop, static_cast<int>(3 * sign.slotPitch),
                  static_cast<int>(2 * sign.slotSize));
  };
  ASSERT_TRUE(waitUntil([&] {
    return slots(display.grab(window)).changedShare(slots(*signing)) > kNewScreen;
  })) << "the typed letters did not show";
  const auto typed = display.awaitSteady(window);
  ASSERT_TRUE(typed) << "the signing card never stood still";
  screenshot("e2e-4-typed", *typed);
  display.key("Return");
  ASSERT_TRUE(storedHas(kHallKey, "\"name\":\"ABC\"")) << stored(kHallKey).value_or("no row");

  // The hall shows the signed shelf; close it, see the game-over card, return to the menu and
  // switch sound off.
  const auto hall = nextScreen(*typed);
  ASSERT_TRUE(hall) << "the hall did not open";
  screenshot("e2e-5-hall", *hall);
  display.key("space");
  // The game-over card stands still once the score has counted up and the buttons are in.
  const auto over = nextScreen(*hall);
  ASSERT_TRUE(over) << "the hall did not close";
  screenshot("e2e-6-game-over", *over);
  for (const podem::OverlayButton& button :
       podem::OverlayLayout::compute(1, podem::RunState::GameOver, safeFrame()).buttons) {
    if (button.id == podem::OverlayButtonId::Menu) display.click(window, button.x, button.y);
  }
  ASSERT_TRUE(display.awaitChange(window, *over, kNewScreen)) << "the menu button did not lead anywhere";
  screenshot("e2e-7-menu");
  display.key("s");
  EXPECT_TRUE(waitUntil([&] { return stored("podem:sound") == "0"; }))
      << stored("podem:sound").value_or("unset");
  screenshot("e2e-8-sound-off");
  EXPECT_EQ(quit(), 0);

  // Relaunch: the setting, the hall row and the placement are kept.
  EXPECT_TRUE(fs::exists(data / ".window-state.json"));
  launch({"--frames=120", "--screenshot=" + (kDir / "e2e-9-relaunch.png").string()});
  EXPECT_EQ(podem::e2e::waitExit(game, kPatience), 0);
  game = -1;
  EXPECT_EQ(stored("podem:sound"), "0");
  const auto kept = stored(kHallKey);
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
      podem::e2e::outputOf(std::string(PODEM_SIM_EXECUTABLE) +
                           " --seed=podem-demo --orbits=3 --difficulty=pilot --steps=200000 --taps=" + taps);
  EXPECT_NE(summary.find("\"score\":" + std::to_string(score) + ","), std::string::npos) << summary;
}

}  // namespace
