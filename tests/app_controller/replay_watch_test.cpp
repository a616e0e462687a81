// Watching hall rows again through the controller: a played run is chosen on the hall card,
// replayed to its score and the hall comes back; speed keys, leaving, exporting and launching
// with a replay file; rows and files that cannot be replayed are refused with one line. Nothing
// a replay does reaches the best scores, the hall rows or the event log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app_controller.h"
#include "render/menu/menu_layout.h"
#include "sim/autopilot.h"
#include "store/hall_of_fame.h"
#include "store/replay_file.h"
#include "tests/store/temp_folder.h"

namespace podem {
namespace {

// The host's surface and the menu layout in openHall() share this size, so a click computed from
// one lands on the item drawn by the other.
constexpr int kWidth = 620;
constexpr int kHeight = 920;
// Store entries for the shelf that readRows() and writeRows() address with 3 and "pilot".
const std::string kHall = "podem:hall:3:pilot";
const std::string kBest = "podem:best:3:pilot";
const std::string kLog = "podem:telemetry";

// Both clocks return constants, so nothing here depends on the machine's speed; the tests move
// forward by counting steps.
class FixedHost : public ControllerHost {
 public:
  SurfaceLayout surfaceLayout() const override { return {kWidth, kHeight, {0, 0, kWidth, kHeight}}; }
  void setHandCursor(bool) override {}
  void setTextEntry(bool) override {}
  void openStudioPage() override {}
  double monotonicMs() const override { return 0; }
  double wallClockMs() const override { return 1.8e12; }
};

class ReplayWatchTest : public ::testing::Test {
 protected:
  // A fresh launch on the same store (and folder), its console kept.
  void launch(LaunchPairs pairs = {}) {
    input.setSurfaceLayout(host.surfaceLayout());
    ControllerOptions options;
    options.launch = std::move(pairs);
    options.store = &store;
    options.console = &console;
    options.replayFolder = folder.path();
    // The old controller goes first: assigning the new one directly would build it while the old
    // was still alive on the same store and input.
    controller.reset();
    controller = std::make_unique<AppController>(std::move(options), input, host);
  }
  // One fixed step of the game. Input events must be fed in before it, since update() runs between
  // beginStep() and endStep().
  void step() {
    input.beginStep();
    controller->update();
    input.endStep(AppController::kStep);
  }
  // The key is down for exactly one step and released after it, so pressing the same key again
  // counts as a new press.
  void key(const char* code) {
    input.keyDown(code, false);
    step();
    input.keyUp(code);
  }
  void openHall() {
    // Lays out the title menu again to learn where its hall item sits, then clicks there. The
    // title menu has to be showing, as it is after launch().
    for (const MenuItem& item : menuItems(kWidth, kHeight, MenuSettings{}, 1)) {
      if (item.id != MenuItemId::Hall) continue;
      input.mouseMove(item.x, item.y);
      input.mouseDown(Input::kPrimaryButton, item.x, item.y);
      step();
      input.mouseUp(Input::kPrimaryButton);
    }
  }
  // Plays one run with the autopilot's reflex until it has `target` points, then lets it die;
  // signs it and launches again, so the title menu is up with the row in the hall.
  HallRow playAndRelaunch(int target) {
    launch();
    key("Space");
    // The limit of 18000 steps keeps a run that never dies from hanging the suite.
    for (int i = 0; i < 60 * 300 && controller->session().state() != RunState::GameOver; ++i) {
      const RunSession& session = controller->session();
      // Below the target the reflex decides each tap; from the target on there are none, so the
      // run dies by itself. With a target of 6 it still taps at 5 and stops at 6.
      const bool wants = session.isPlaying() && session.score() < target &&
                         reflexWantsTap(session.snapshot(), session.config());
      wants ? key("Space") : step();
    }
    key("Enter");
    launch();
    // at(0) throws if the signed run did not reach the store, so a test cannot go on with an empty
    // row.
    return readRows(&store, 3, "pilot").at(0);
  }
  // Steps while the replay plays; how many it took.
  int watchToTheEnd() {
    int taken = 0;
    // A replay that never ends stops at 36000 steps, and the callers' comparisons with the row's
    // frames then fail.
    while (controller->replay() && taken < 60 * 600) {
      step();
      ++taken;
    }
    return taken;
  }
  // The last newline is dropped first, or the search would find it and give an empty line. With a
  // single line rfind() gives npos, and npos + 1 wraps to 0, so the whole text is returned.
  std::string lastLine() const {
    std::string text = console.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }

  // Members are destroyed in reverse order, so the controller, declared last, goes before the
  // store, host, input and console it was given.
  MemoryKeyValueStore store;
  FixedHost host;
  Input input;
  TempFolder folder;
  std::ostringstream console;
  std::unique_ptr<AppController> controller;
};

TEST_F(ReplayWatchTest, ChosenRowPlaysToItsScoreAndEndsOnTheHallTouchingNothing) {
  const HallRow row = playAndRelaunch(6);
  ASSERT_TRUE(row.replay.has_value());
  ASSERT_GT(row.score, 0);
  // Copies taken before the replay; the same entries are read again at the end and must be equal.
  const auto best = store.get(kBest), hall = store.get(kHall), log = store.get(kLog);
  const std::size_t events = controller->eventLog().allEvents().size();

  openHall();
  key("ArrowDown");
  ASSERT_EQ(controller->hallCard()->chosen, 1);
  key("Enter");
  ASSERT_NE(controller->replay(), nullptr);
  EXPECT_FALSE(controller->screenState().hall.has_value());
  // Read one step into the replay, so this is the score the row claims and not points earned so
  // far.
  EXPECT_EQ(controller->screenState().replay->score, row.score);
  const int taken = watchToTheEnd();

  EXPECT_EQ(controller->replay(), nullptr);
  EXPECT_NEAR(taken, row.replay->frames, 90);  // the run's frames and its death, at 1×
  EXPECT_EQ(lastLine(), "[podem] Replay ended at " + std::to_string(static_cast<int>(row.score)) + " of " +
                            std::to_string(static_cast<int>(row.score)));
  ASSERT_TRUE(controller->hallCard().has_value());
  EXPECT_TRUE(controller->screenState().hall.has_value());
  EXPECT_EQ(store.get(kBest), best);
  EXPECT_EQ(store.get(kHall), hall);
  EXPECT_EQ(store.get(kLog), log);
  EXPECT_EQ(controller->eventLog().allEvents().size(), events);
}

TEST_F(ReplayWatchTest, ArrowsSetTheSpeedAndEscapeLeaves) {
  const HallRow row = playAndRelaunch(6);
  openHall();
  key("ArrowDown");
  key("Space");
  ASSERT_NE(controller->replay(), nullptr);
  key("ArrowRight");
  key("ArrowUp");
  key("ArrowRight");
  EXPECT_EQ(controller->replay()->speed(), 4);
  EXPECT_EQ(controller->screenState().replay->speed, 4);
  // At speed 4 a replay of 600 frames needs about 150 steps; the limit would be 190, the spare 40
  // leaving room for the death.
  EXPECT_LT(watchToTheEnd(), row.replay->frames / 4 + 40);

  key("ArrowDown");
  key("Enter");
  key("ArrowLeft");
  EXPECT_EQ(controller->replay()->speed(), 1);
  key("Escape");
  EXPECT_EQ(controller->replay(), nullptr);
  EXPECT_TRUE(controller->hallCard().has_value());
  // Searching backwards from position 0 can match only at the start, which makes this a
  // starts-with check; the score that follows is left open.
  EXPECT_EQ(lastLine().rfind("[podem] Replay left at ", 0), 0u) << lastLine();
}

TEST_F(ReplayWatchTest, RowsThatDoNotReplayAreRefusedAndNotShown) {
  const HallRow played = playAndRelaunch(6);
  // The changes are plain function pointers, so their lambdas cannot capture; the expected line,
  // which needs the played score, is built beside them.
  struct Case {
    const char* what;
    void (*change)(HallRow&);
    std::string line;
  };
  const int score = static_cast<int>(played.score);
  // Each case spoils one thing in a row that is otherwise replayable. For a run of 6 points the
  // first claims 7, and the line must read "reach 6, not 7".
  const Case cases[] = {
      {"score raised", [](HallRow& r) { r.score += 1; },
       "[podem] Replay refused: its taps reach " + std::to_string(score) + ", not " +
           std::to_string(score + 1)},
      {"kept before replays", [](HallRow& r) { r.replay.reset(); },
       "[podem] Replay refused: this run was kept before replays were"},
      {"other version", [](HallRow& r) { r.version = "podem-mvp-0.7.0"; },
       "[podem] Replay refused: played under podem-mvp-0.7.0, this game is podem-mvp-0.8.0"},
  };
  for (const Case& c : cases) {
    HallRow row = played;
    c.change(row);
    writeRows(&store, 3, "pilot", {row});
    // A new launch makes the controller start from the changed row, not from anything the last one
    // held.
    launch();
    openHall();
    key("ArrowDown");
    key("Enter");
    EXPECT_EQ(controller->replay(), nullptr) << c.what;
    EXPECT_TRUE(controller->hallCard().has_value()) << c.what;
    EXPECT_EQ(lastLine(), c.line) << c.what;
  }
}

TEST_F(ReplayWatchTest, ExportedRowPlaysFromALaunchAndDamagedFilesAreRefused) {
  const HallRow row = playAndRelaunch(6);
  openHall();
  key("ArrowDown");
  key("KeyE");
  const std::filesystem::path file = folder.path() / replayFileName(row);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(lastLine(), "[podem] replay saved: " + file.string());

  store.remove(kHall);  // the file stands on its own
  launch({{"replay", file.string()}});
  ASSERT_NE(controller->replay(), nullptr);
  // The hall card is already there while the replay runs, though the screen does not show it; that
  // is how the hall can come back afterwards.
  EXPECT_EQ(controller->hallCard()->shelf, (Shelf{3, "pilot"}));
  watchToTheEnd();
  EXPECT_TRUE(controller->hallCard().has_value());
  // Watching a replay from a file must not put its row into the hall.
  EXPECT_FALSE(store.get(kHall).has_value());

  const std::filesystem::path damaged = folder.path() / "damaged.json";
  // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk before
  // the launch reads it.
  std::ofstream(damaged) << "{\"format\":\"podem-replay\",\"formatVersion\":1,\"row\":[";
  launch({{"replay", damaged.string()}});
  EXPECT_EQ(controller->replay(), nullptr);
  ASSERT_TRUE(controller->hallCard().has_value());
  EXPECT_EQ(lastLine(), "[podem] Replay refused: the file is damaged");
}

}  // namespace
}  // namespace podem
