/*
 * Plays the game through its controller without a real window: synthetic key and pointer input
 * goes in, and run state, stored data, notices and sound come out. The fixture owns the store,
 * input, host clocks and audio that the controller borrows, and builds the controller on request.
 * Time moves only through step, which runs one update and advances both clocks by a sixtieth of a
 * second. Taps are aimed by recomputing the same layouts the game uses, and whole runs are played
 * by a small dodging routine. A test must call make or makeSounding, or build a controller itself,
 * before it steps.
 */
#include "app/app_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "audio/run_tracks.h"
#include "audio/sound_table.h"
#include "engine/audio/audio_device.h"
#include "engine/media/aac_encoder.h"
#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"
#include "render/menu/menu_layout.h"
#include "render/screens/overlay_layout.h"
#include "render/screens/sign_layout.h"
#include "store/hall_of_fame.h"
#include "store/initials.h"
#include "tests/engine/audio/audio_test_support.h"

namespace podem {
namespace {

// The host's surface and the layouts recomputed for aiming taps must share this size, or taps
// would land beside their targets.
constexpr int kWidth = 620;
constexpr int kHeight = 920;

// Records what the controller asks of its host and serves clocks that stand still until a test
// step moves them, so timing does not depend on the speed of the machine.
class TestHost : public ControllerHost {
 public:
  SurfaceLayout surfaceLayout() const override { return {kWidth, kHeight, {0, 0, kWidth, kHeight}}; }
  void setHandCursor(bool hand) override { this->hand = hand; }
  void setTextEntry(bool on) override { textEntry = on; }
  void openStudioPage() override { ++opened; }
  double monotonicMs() const override { return mono; }
  double wallClockMs() const override { return wall; }

  bool hand = false;
  bool textEntry = false;
  int opened = 0;
  double mono = 0;
  double wall = 1.8e12;
};

// Counts the sounds the controller asks for.
class CountingAudio : public SilentAudioFacade {
 public:
  void press() override { ++presses; }
  int presses = 0;
};

class ControllerTest : public ::testing::Test {
 protected:
  // Replaces only the controller; the store, host, input and press counter carry over, so settings
  // written earlier are there for the new one.
  void make(LaunchPairs pairs = {}) {
    controller = std::make_unique<AppController>(options(pairs), input, host);
  }

  // With the game's sound over a mixer the test renders itself; its files come from `assets`, and
  // every shuffle keeps the table order.
  void makeSounding(LaunchPairs pairs = {}) {
    ControllerOptions withSound = options(pairs);
    withSound.sound = [this](const AudioSettings& settings, const LaunchSettings& launch) {
      // The controller owns the GameAudio made here, and the fixture keeps a plain pointer for
      // inspection, which is valid only while that controller lives.
      auto made = std::make_unique<GameAudio>(device, settings,
                                              GameAudioOptions{assets.file(""), launch.crt, launch.saucer,
                                                               launch.skyOffset, [] { return 0.999; }});
      sound = made.get();
      return made;
    };
    controller = std::make_unique<AppController>(std::move(withSound), input, host);
  }

  ControllerOptions options(LaunchPairs pairs) {
    // The input needs the surface layout before the first pointer event arrives, and each
    // controller built by the tests takes its options from here.
    input.setSurfaceLayout(host.surfaceLayout());
    ControllerOptions options;
    options.launch = std::move(pairs);
    options.store = &store;
    options.audio = &audio;
    return options;
  }

  // Input is opened before the update and closed after it, so an event queued beforehand is seen
  // by exactly this update. The clocks move last, so the update still reads the time at which the
  // step began.
  void step() {
    input.beginStep();
    controller->update();
    input.endStep(AppController::kStep);
    host.mono += 1000.0 / 60;
    host.wall += 1000.0 / 60;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // The release comes after the step, so the update sees the key as held, and the next step starts
  // with it up.
  void key(const char* code) {
    input.keyDown(code, false);
    step();
    input.keyUp(code);
  }
  void tapAt(double x, double y) {
    input.mouseMove(x, y);
    input.mouseDown(Input::kPrimaryButton, x, y);
    step();
    input.mouseUp(Input::kPrimaryButton);
  }
  // Positions come from default menu settings at scale 1, whatever the controller's current
  // choices are. An id that is not in the list taps nothing and reports no failure.
  void tapItem(MenuItemId id) {
    for (const MenuItem& item : menuItems(kWidth, kHeight, MenuSettings{}, 1)) {
      if (item.id == id) tapAt(item.x, item.y);
    }
  }
  // The layout depends on the run state, so the button must belong to the state the session is in
  // at the call; otherwise no tap happens, and only the caller's later checks show it.
  void tapButton(OverlayButtonId id) {
    const auto layout = OverlayLayout::compute(1, controller->session().state(), {0, 0, kWidth, kHeight});
    for (const auto& button : layout.buttons) {
      if (button.id == id) tapAt(button.x, button.y);
    }
  }
  RunState state() { return controller->session().state(); }

  // Dodges the hazard ahead when the next orbit is clear, until the run has `target` points; then
  // stops tapping so the craft dies. Leaves the session in GAME_OVER.
  void playUntilGameOver(int target) {
    // The limit is 60 * 240 steps, or 240 seconds of play. A run that outlasts it returns without
    // having ended, so callers check the outcome themselves.
    for (int i = 0; i < 60 * 240 && state() != RunState::GameOver; ++i) {
      const RunSnapshot snap = controller->session().snapshot();
      // A switch is made only as a last resort: the lane the craft is bound for has a hazard
      // within 0.3 s, and the next lane is clear for 0.45 s. The longer look at the next lane
      // avoids jumping into a hazard that would need an immediate second switch.
      if (state() == RunState::Playing && snap.score < target && !snap.player.isSwitching &&
          threatened(snap, snap.player.targetLane, 0.3) && !threatened(snap, snap.player.nextLane, 0.45)) {
        key("Space");
      } else {
        step();
      }
    }
  }
  // Tells whether a lane has a hazard due soon or only just past. At run time 10 with a limit of
  // 0.3, a hazard at 10.2 counts and one at 10.4 does not; one at 9.9 still counts, because up to
  // 0.15 s behind is treated as dangerous.
  static bool threatened(const RunSnapshot& snap, Lane lane, double within) {
    for (const Hazard& hazard : snap.hazards) {
      const double ahead = hazard.at - snap.runTime;
      if (hazard.lane == lane && ahead > -0.15 && ahead < within) return true;
    }
    return false;
  }

  MemoryKeyValueStore store;
  TestHost host;
  Input input;
  CountingAudio audio;
  testing::ScratchDir assets;
  AudioDevice device{AudioDeviceConfig{.output = AudioOutput::Manual}};
  GameAudio* sound = nullptr;
  // Declared last so that it is destroyed first, while the store, host, input, audio and device it
  // refers to still exist.
  std::unique_ptr<AppController> controller;
};

TEST_F(ControllerTest, SpaceStartsARunAndAPressElsewhereDoesNothing) {
  make();
  tapAt(5, 300);
  steps(3);
  EXPECT_EQ(state(), RunState::Ready);
  EXPECT_EQ(audio.presses, 0);
  key("Space");
  EXPECT_EQ(state(), RunState::Playing);
  EXPECT_EQ(audio.presses, 1);
}

TEST_F(ControllerTest, PlayMarkStartsARun) {
  make();
  const MenuLayout m = MenuLayout::compute(kWidth, kHeight, 1);
  tapAt(m.playX, m.playY);
  EXPECT_EQ(state(), RunState::Playing);
}

TEST_F(ControllerTest, OrbitChoiceTakesEffectAtTheTapWhileRowsFollowAtOnce) {
  HallRow two;
  two.score = 40;
  two.name = "TWO";
  two.orbits = 2;
  // The only stored row sits on the two-orbit shelf, so the best name shown reveals which shelf
  // the title screen is reading.
  writeRows(&store, 2, "pilot", {two});
  make();
  ASSERT_EQ(controller->sessionShelf().orbits, 3);
  EXPECT_FALSE(controller->screenState().bestName.has_value());
  RunSession* before = &controller->session();
  tapItem(MenuItemId::Orbits);
  EXPECT_EQ(controller->currentChoice().orbits, 2);
  EXPECT_EQ(store.get("podem:orbits"), "2");
  EXPECT_EQ(&controller->session(), before);  // replaced only at the tap
  EXPECT_EQ(controller->screenState().bestName, "TWO");
  EXPECT_EQ(controller->screenState().menu.orbits, 2);
  ASSERT_TRUE(controller->notice().view().has_value());
  EXPECT_EQ(controller->notice().view()->label, "ORBITS 2");
  EXPECT_EQ(controller->notice().view()->kind, "arena");
  key("Space");
  EXPECT_EQ(state(), RunState::Playing);
  EXPECT_EQ(controller->session().snapshot().lanes.size(), 2u);
  EXPECT_EQ(controller->sessionShelf().orbits, 2);
}

TEST_F(ControllerTest, PauseButtonPausesWithoutASwitch) {
  make();
  key("Space");
  steps(10);
  // The press on the button is also a primary press, which during play switches orbits. It must
  // not enter the recorded taps, since a replay would repeat it as a switch.
  const auto before = controller->session().runTaps().size();
  tapButton(OverlayButtonId::Pause);
  EXPECT_EQ(state(), RunState::Paused);
  EXPECT_EQ(controller->session().runTaps().size(), before);
}

TEST_F(ControllerTest, EscapeAndPPauseAndResume) {
  make();
  key("Space");
  for (const char* code : {"Escape", "KeyP"}) {
    key(code);
    EXPECT_EQ(state(), RunState::Paused) << code;
    key(code);
    EXPECT_EQ(state(), RunState::Playing) << code;
  }
}

// Another window taking the focus, or the window being minimised, pauses a run silently; a second
// notice does not resume it, and neither does time: only the player does.
TEST_F(ControllerTest, LosingTheFocusOrHidingPausesARunUntilThePlayerResumes) {
  // Both notices are held as member pointers so that one scenario covers them under the same
  // expectations.
  const std::pair<const char*, void (AppController::*)()> notices[] = {
      {"focus lost", &AppController::focusLost}, {"hidden", &AppController::windowHidden}};
  for (const auto& [name, notice] : notices) {
    make();
    (controller.get()->*notice)();
    step();
    EXPECT_EQ(state(), RunState::Ready) << name;  // nothing to pause on the title
    key("Space");
    steps(5);
    // The counter lives in the fixture and keeps growing across both rounds, so silence is checked
    // against this value and not against zero.
    const int presses = audio.presses;
    (controller.get()->*notice)();
    EXPECT_EQ(state(), RunState::Paused) << name;
    (controller.get()->*notice)();
    // Two seconds of steps show that the pause does not lapse with time.
    steps(120);
    EXPECT_EQ(state(), RunState::Paused) << name;
    EXPECT_EQ(audio.presses, presses) << name;
    key("Escape");
    EXPECT_EQ(state(), RunState::Playing) << name;
  }
}

TEST_F(ControllerTest, HidingStillSavesTheOpenRunsProgress) {
  ControllerOptions reporting = options({});
  // A sender and a source of random hex are supplied so that reporting is switched on; the stub
  // accepts whatever it is given.
  reporting.reportSend = [](const std::string&, bool) { return true; };
  reporting.randomHex = [](std::size_t bytes) { return std::string(bytes * 2, 'a'); };
  controller = std::make_unique<AppController>(std::move(reporting), input, host);
  key("Space");
  // Ninety steps of 1/60 s after the one that starts the run give the 1.5 seconds expected in the
  // record.
  steps(90);
  // Removing whatever was saved during play means the record found below can only have been
  // written by the hiding itself.
  store.remove(kOpenRunKey);
  controller->windowHidden();
  EXPECT_EQ(state(), RunState::Paused);
  const auto open = store.get(kOpenRunKey);
  ASSERT_TRUE(open.has_value());
  EXPECT_NE(open->find("\"seconds\":1.5"), std::string::npos) << *open;
}

// Run reports need a sender (an endpoint) and no inspection keys; without them no player id is made.
TEST_F(ControllerTest, ReportsNeedASenderAndNoInspectionKeys) {
  struct Case {
    LaunchPairs pairs;
    bool sender;
    bool enabled;
  };
  const Case cases[] = {{{}, false, false},
                        {{{"seed", "abc"}}, true, false},
                        {{{"debug", "1"}}, true, false},
                        {{{"pattern", "gate"}}, true, false},
                        {{{"orbits", "2"}}, true, true}};
  for (const Case& test : cases) {
    // The store outlives each controller, so an id made in one case would otherwise be found in
    // the next.
    store.remove(kPlayerKey);
    ControllerOptions reporting = options(test.pairs);
    if (test.sender) reporting.reportSend = [](const std::string&, bool) { return true; };
    reporting.randomHex = [](std::size_t bytes) { return std::string(bytes * 2, 'a'); };
    controller = std::make_unique<AppController>(std::move(reporting), input, host);
    const std::string label = test.pairs.empty() ? "no sender" : test.pairs[0].first;
    EXPECT_EQ(controller->reporter().enabled(), test.enabled) << label;
    EXPECT_EQ(store.get(kPlayerKey).has_value(), test.enabled) << label;
  }
}

TEST_F(ControllerTest, MusicKeyTogglesOffAndBackToAllWhileTheOverlayButtonSteps) {
  // Starting from a stored mode other than all shows that switching the music back on with the key
  // does not return to the earlier mode.
  store.set("podem:music", "deep");
  make();
  key("Space");
  key("KeyM");
  EXPECT_EQ(controller->audioSettings().musicMode(), "off");
  key("KeyM");
  EXPECT_EQ(controller->audioSettings().musicMode(), "all");
  key("Escape");
  ASSERT_EQ(state(), RunState::Paused);
  tapButton(OverlayButtonId::Music);
  // The overlay button moves one place along the modes, here from all to deep, where the key would
  // have gone to off.
  EXPECT_EQ(controller->audioSettings().musicMode(), "deep");
  EXPECT_EQ(state(), RunState::Paused);
  EXPECT_FALSE(controller->keyboardFocus().has_value());
}

TEST_F(ControllerTest, EscapeOnTheTitleOnlySoundsThePress) {
  make();
  key("Escape");
  EXPECT_EQ(audio.presses, 1);
  EXPECT_EQ(state(), RunState::Ready);
  EXPECT_FALSE(controller->keyboardFocus().has_value());
  EXPECT_FALSE(controller->menuHidden());
  EXPECT_FALSE(controller->notice().view().has_value());
}

TEST_F(ControllerTest, LaunchOrbitsHoldsUntilTheMenuChangesIt) {
  store.set("podem:orbits", "3");
  // The stored and launch values differ on purpose, so the lane count shows which of them is in
  // force.
  make({{"orbits", "2"}});
  key("Space");
  EXPECT_EQ(controller->session().snapshot().lanes.size(), 2u);
  key("Escape");
  tapButton(OverlayButtonId::Menu);
  ASSERT_EQ(state(), RunState::Ready);
  EXPECT_EQ(controller->currentChoice().orbits, 2);
  tapItem(MenuItemId::Orbits);  // the stored 3 steps to 2: the menu's choice now rules
  tapItem(MenuItemId::Orbits);
  // Ending on 3 proves that stepping began at the stored value: 3 goes to 2 and back to 3, while
  // starting from the launch value would have gone from 2 to 3 and ended on 2.
  EXPECT_EQ(controller->currentChoice().orbits, 3);
  key("Space");
  EXPECT_EQ(controller->session().snapshot().lanes.size(), 3u);
}

TEST_F(ControllerTest, KeyboardFocusWalksTheItemsAndEnterActivates) {
  make();
  key("ArrowRight");
  // With nothing focused, the first arrow press lands on the first item and does not step past it.
  EXPECT_EQ(controller->keyboardFocus(), MenuItemId::Orbits);
  key("ArrowRight");
  EXPECT_EQ(controller->keyboardFocus(), MenuItemId::Difficulty);
  key("Enter");
  EXPECT_EQ(controller->arenaSettings().difficulty(), "singularity");
  // Hiding the menu must also drop the focus, or Enter could act on an item that is not shown.
  key("KeyO");
  EXPECT_TRUE(controller->menuHidden());
  EXPECT_FALSE(controller->keyboardFocus().has_value());
}

TEST_F(ControllerTest, GuideOpensWalksAndClosesToItsItem) {
  make();
  tapItem(MenuItemId::Guide);
  ASSERT_EQ(controller->guideChosen(), "hazard");
  key("ArrowLeft");
  EXPECT_EQ(controller->guideChosen(), "resonance");
  key("Escape");
  EXPECT_FALSE(controller->guideChosen().has_value());
  // The guide was opened with the pointer, yet closing it leaves the keyboard focus on its menu
  // item, so the arrows carry on from there.
  EXPECT_EQ(controller->keyboardFocus(), MenuItemId::Guide);
  EXPECT_EQ(state(), RunState::Ready);
}

TEST_F(ControllerTest, HallFromTheMenuPagesShelves) {
  make();
  tapItem(MenuItemId::Hall);
  ASSERT_TRUE(controller->hallCard().has_value());
  EXPECT_EQ(controller->hallCard()->shelf, (Shelf{3, "pilot"}));
  key("ArrowRight");
  // Paging goes through the difficulties of one orbit count before it changes the count.
  EXPECT_EQ(controller->hallCard()->shelf, (Shelf{3, "singularity"}));
  key("ArrowRight");
  EXPECT_EQ(controller->hallCard()->shelf, (Shelf{2, "cadet"}));
  ASSERT_TRUE(controller->screenState().hall.has_value());
  // Index 0 is the first shelf, so the last press to the right wrapped round from the end of the
  // list.
  EXPECT_EQ(controller->screenState().hall->shelves->at, 0);
  key("Escape");
  EXPECT_FALSE(controller->hallCard().has_value());
  EXPECT_EQ(controller->keyboardFocus(), MenuItemId::Hall);
}

TEST_F(ControllerTest, NewRecordIsSignedWithTheSuggestionAndLandsInTheHall) {
  writeSignature(&store, "JOE");
  make();
  key("Space");
  // With a target of 1 the routine stops dodging as soon as the run has a point, which gives a
  // quick death with a score above zero, enough for first place in an empty hall.
  playUntilGameOver(1);
  ASSERT_EQ(state(), RunState::GameOver);
  const auto& signing = controller->signing();
  ASSERT_TRUE(signing.has_value());
  EXPECT_EQ(signing->place, 1);
  EXPECT_EQ(signing->suggestion, "JOE");
  // The stored signature is only offered; the name itself stays empty until the player types or
  // accepts.
  EXPECT_EQ(signing->name, "");
  const auto rows = readRows(&store, 3, "pilot");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "");  // in the hall before it is signed
  EXPECT_GT(rows[0].score, 0);
  const double gameOverAge = controller->session().snapshot().gameOverAge;
  steps(30);
  EXPECT_EQ(controller->session().snapshot().gameOverAge, gameOverAge);  // the clock stands while signing

  // Enter with nothing typed takes the suggestion as the name.
  key("Enter");
  EXPECT_FALSE(controller->signing().has_value());
  EXPECT_EQ(readRows(&store, 3, "pilot")[0].name, "JOE");
  ASSERT_TRUE(controller->hallCard().has_value());
  EXPECT_EQ(controller->hallCard()->origin, HallOrigin::Over);
  const auto hall = controller->screenState().hall;
  ASSERT_TRUE(hall && hall->landed);
  EXPECT_TRUE(hall->bare);
  EXPECT_EQ(hall->landed->at, rows[0].at);
  EXPECT_NEAR(-hall->landed->age, 0.3 + 0.06, 1e-9);  // one row: lands 0.36 s after opening
  tapAt(10, 10);                                      // any press closes the bare card
  EXPECT_FALSE(controller->hallCard().has_value());
}

TEST_F(ControllerTest, TypedInitialsAreNormalisedAndStoredAsTheSignature) {
  make();
  key("Space");
  playUntilGameOver(1);
  ASSERT_TRUE(controller->signing().has_value());
  const SignLayout l = SignLayout::compute(kWidth, kHeight, 1);
  tapAt(l.centerX, l.slotY);
  EXPECT_TRUE(controller->signing()->typing);
  EXPECT_TRUE(host.textEntry);
  // Letters are raised to capitals and the dash is dropped, so this adds only A. With b and c the
  // three places are full, and the d that follows is ignored.
  controller->textTyped("a-");
  controller->textTyped("b");
  controller->textTyped("c");
  controller->textTyped("d");
  EXPECT_EQ(controller->signing()->name, "ABC");
  key("Backspace");
  EXPECT_EQ(controller->signing()->name, "AB");
  // The signature is stored with each edit, before the card is closed.
  EXPECT_EQ(readSignature(&store), "AB");
  tapAt(l.centerX, l.doneY);
  EXPECT_FALSE(host.textEntry);
  EXPECT_EQ(readRows(&store, 3, "pilot")[0].name, "AB");
}

// The card takes typing as it opens, with no tap on the slots; the letters that are game keys
// elsewhere (P pauses, S switches sound, M music) only type.
TEST_F(ControllerTest, SigningCardTakesTypedInitialsAtOnce) {
  // A suggestion is present so that the test also shows typed letters replacing it and not being
  // added to it.
  writeSignature(&store, "JOE");
  make();
  key("Space");
  playUntilGameOver(1);
  ASSERT_TRUE(controller->signing().has_value());
  EXPECT_TRUE(host.textEntry);
  // Text entry is already on at the host, although the card does not count as typing until the
  // first character arrives.
  EXPECT_FALSE(controller->signing()->typing);
  const std::string music = controller->audioSettings().musicMode();
  const std::pair<const char*, const char*> keys[] = {
      {"KeyP", "p"}, {"Digit7", "7"}, {"KeyS", "s"}, {"KeyM", "m"}};
  for (const auto& [code, text] : keys) {
    // The key press and its text reach the same step, so the update has the chance to treat the
    // key as a shortcut, which it must not do while the card is open.
    input.keyDown(code, false);
    controller->textTyped(text);
    step();
    input.keyUp(code);
  }
  // The m comes fourth and finds no free place, yet it must not switch the music either.
  EXPECT_EQ(controller->signing()->name, "P7S");
  EXPECT_TRUE(controller->signing()->typing);
  EXPECT_EQ(readRows(&store, 3, "pilot")[0].name, "P7S");
  EXPECT_TRUE(controller->audioSettings().sound());
  EXPECT_EQ(controller->audioSettings().musicMode(), music);
  EXPECT_EQ(state(), RunState::GameOver);
  key("Backspace");
  EXPECT_EQ(controller->signing()->name, "P7");
  // Space closes the card just as Enter does, and keeps the typed name.
  key("Space");
  EXPECT_FALSE(controller->signing().has_value());
  EXPECT_FALSE(host.textEntry);
  EXPECT_EQ(readRows(&store, 3, "pilot")[0].name, "P7");
  EXPECT_EQ(readSignature(&store), "P7");
}

TEST_F(ControllerTest, SignedRunReplaysToTheSameScore) {
  make();
  key("Space");
  playUntilGameOver(1);
  key("Enter");
  const HallRow row = readRows(&store, 3, "pilot").at(0);

  // The session is rebuilt from nothing but the stored row, so a match shows that the row holds
  // all that is needed to repeat this run.
  RunSessionOptions options;
  options.config = applyPreset(baseConfig(), row.difficulty);
  options.inspector.seed = row.seed;
  options.inspector.orbitCount = static_cast<int>(row.orbits);
  options.difficulty = row.difficulty;
  RunSession replay(options);
  // This first input starts the run and is not among the recorded taps.
  replay.handlePrimaryInput(0);
  std::size_t next = 0;
  for (int i = 0; i < 60 * 300 && replay.state() != RunState::GameOver; ++i) {
    // Taps are fed in before the update of the frame they were recorded on; one update later the
    // switch would come late and the run could drift. The inner loop allows for several taps on
    // one frame.
    while (next < row.taps.size() && replay.runFrame() == static_cast<int>(row.taps[next])) {
      replay.handlePrimaryInput(0);
      ++next;
    }
    replay.update(1.0 / 60);
  }
  ASSERT_TRUE(replay.runRecord().has_value());
  EXPECT_EQ(replay.runRecord()->score, row.score);
  // An equal score alone could hide taps left over after an early death, so each recorded tap must
  // have been used.
  EXPECT_EQ(next, row.taps.size());
}

TEST_F(ControllerTest, SignPlaceOpensTheCardAtOnceAndWritesNothing) {
  writeSignature(&store, "ZED");
  // The launch parameter opens the signing card without a run having been played, so there is no
  // result to store.
  make({{"sign", "3"}});
  ASSERT_TRUE(controller->signing().has_value());
  EXPECT_EQ(controller->signing()->place, 3);
  EXPECT_EQ(controller->signing()->suggestion, "ZED");
  key("Enter");
  EXPECT_TRUE(controller->hallCard().has_value());
  EXPECT_FALSE(controller->screenState().hall->landed.has_value());  // no third row
  EXPECT_FALSE(store.get("podem:hall:3:pilot").has_value());
}

TEST_F(ControllerTest, ReturnToMenuMakesANewReadySession) {
  make();
  key("Space");
  key("KeyP");
  // Kept only to compare addresses; the session behind it is replaced by the return to the menu
  // and must not be read through this pointer afterwards.
  RunSession* paused = &controller->session();
  tapButton(OverlayButtonId::Menu);
  EXPECT_EQ(state(), RunState::Ready);
  EXPECT_NE(&controller->session(), paused);
}

TEST_F(ControllerTest, StudioSignOpensThePageOnlyOnceShownAndOnTheTitle) {
  make();
  const StudioBox box = studioBox(kWidth, kHeight, 1);
  const double x = box.x + box.width / 2, y = box.y + box.height / 2;
  controller->click(x, y);
  EXPECT_EQ(host.opened, 0);  // not loaded: nothing there to press
  // Any surface can serve as the loaded sign here; handing it over is what makes the sign's area
  // respond.
  RecordingSurface sign(720, 146);
  controller->setStudioSign(&sign);
  input.mouseMove(x, y);
  RecordingSurface frame(kWidth, kHeight);
  // The hand cursor is settled while drawing, from the current pointer position, so a frame has to
  // be drawn before the host hears of the hover.
  controller->postRender(frame.canvas(), kWidth, kHeight);
  EXPECT_TRUE(host.hand);
  controller->click(x, y);
  EXPECT_EQ(host.opened, 1);
  EXPECT_EQ(audio.presses, 1);
  key("Space");
  controller->click(x, y);
  EXPECT_EQ(host.opened, 1);  // not during a run
  controller->postRender(frame.canvas(), kWidth, kHeight);
  EXPECT_FALSE(host.hand);
}

TEST_F(ControllerTest, ArrowsAndThePauseCardsTrackButtonsStepThePlaylistOnlyInARun) {
  // Playable files, so that no track is passed over as broken.
  for (const RunTrack& track : runTracks()) {
    encodeAacMp4(assets.file(std::string(track.source)), {testing::sine(330, 44100, 4410)});
  }
  makeSounding();
  const std::string first = controller->screenState().track;
  key("ArrowRight");  // on the title the arrows walk the menu
  EXPECT_EQ(controller->screenState().track, first);
  EXPECT_EQ(controller->keyboardFocus(), MenuItemId::Orbits);
  key("Space");
  // Read again after the run has started, since the checks that follow concern the track this run
  // opened with.
  const std::string opening = controller->screenState().track;
  key("ArrowRight");
  const std::string second = controller->screenState().track;
  EXPECT_NE(second, opening);
  EXPECT_EQ(controller->notice().view()->label, second);
  key("ArrowLeft");
  EXPECT_EQ(controller->screenState().track, opening);
  key("Escape");
  ASSERT_EQ(state(), RunState::Paused);
  tapButton(OverlayButtonId::TrackNext);
  EXPECT_EQ(controller->screenState().track, second);
  EXPECT_EQ(controller->notice().view()->label, second);
  tapButton(OverlayButtonId::TrackPrev);
  EXPECT_EQ(controller->screenState().track, opening);
  // The playlist and the screen state are compared so that the shown track cannot part from the
  // one selected.
  EXPECT_EQ(sound->playlist().label(), opening);
}

TEST_F(ControllerTest, MusicFollowsTheRunState) {
  makeSounding();
  device.resume();
  step();
  EXPECT_EQ(sound->menuPlayer().state(), TrackState::Starting) << "the title asks for the menu track";
  key("Space");
  // Starting the run must withdraw the title's request for its track, even if that track never got
  // as far as playing.
  EXPECT_NE(sound->menuPlayer().state(), TrackState::Starting);
  EXPECT_EQ(sound->playlist().currentTrack().state(), TrackState::Starting) << "the run asks for its track";
  key("KeyP");
  const TrackState paused = sound->playlist().currentTrack().state();
  // Either state is accepted straight after the pause; the steps below then carry any fade past
  // its end, 70 / 60 being about 1.17 s.
  EXPECT_TRUE(paused == TrackState::Fading || paused == TrackState::Stopped);
  steps(70);  // the run tracks' fade: 1.0948 s
  EXPECT_EQ(sound->playlist().currentTrack().state(), TrackState::Stopped);
}

TEST_F(ControllerTest, LoopBedsFollowTheRunAndFadeWhenItPauses) {
  // The folder has to exist before the loop file is written.
  std::filesystem::create_directories(assets.file("sfx"));
  testing::writeBytes(assets.file(kFireLoopFile),
                      testing::wavBytes({testing::sine(220, 44100, 44100)}, 44100));
  makeSounding({{"hold", "fire"}});
  device.resume();
  key("Space");
  // Decoding takes real time while game time moves only by steps, so the loop alternates the two
  // and gives up after 200 rounds. It stops at the first step on which the bed plays.
  for (int i = 0; i < 200 && !sound->bed(LoopBed::Fire).playing(); ++i) {
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the loop file decodes meanwhile
  }
  ASSERT_TRUE(sound->bed(LoopBed::Fire).playing());
  const double intensity = controller->session().snapshot().fire.intensity;
  // The bed's level follows the strength of the fire, so an intensity of 0.5 would give 0.325.
  EXPECT_NEAR(sound->bed(LoopBed::Fire).level(), 0.65 * intensity, 1e-9);
  EXPECT_GT(intensity, 0);
  // The beds are independent: a burning fire must not bring in the bolt's loop.
  EXPECT_FALSE(sound->bed(LoopBed::Bolt).playing());
  key("KeyP");
  steps(15);  // 0.25 s: a full bed fades out in that time
  EXPECT_FALSE(sound->bed(LoopBed::Fire).playing());
  EXPECT_EQ(sound->bed(LoopBed::Fire).level(), 0);
}

}  // namespace
}  // namespace podem
