/*
 * Draws hand-built run snapshots on a recording canvas and checks the list of calls, so no pixels
 * are compared. Each test starts from the same playing snapshot, changes the fields it is about,
 * and looks for a text, a colour or a blend mode that stands for one layer. A place in the log is
 * a place in the painting order: a later call paints over an earlier one. The log is cleared
 * before every draw, but the renderer stays the same within a test.
 */
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"

namespace podem {
namespace {

// A frame in the middle of play with every layer the tests look for: the hazard lasts from 4 to 6
// and the run time is 5, so it is active.
RunSnapshot playingSnapshot() {
  RunSnapshot s;
  s.state = RunState::Playing;
  s.lanes = lanesForOrbitCount(3);
  s.runTime = 5;
  s.seed = "test";
  s.score = 12;
  s.bestScore = 40;
  // As the session reports them between waves: each age held at its wave's length.
  s.slowmo.waveAge = 0.35;
  s.fire.waveAge = 0.28;
  s.bolt.waveAge = 0.22;
  s.shield.hitWaveAge = 0.3;
  s.player.angle = 0;
  s.player.radius = 64;
  s.player.lane = Lane::Inner;
  s.player.nextLane = Lane::Outer;
  Hazard hazard;
  hazard.id = "h1";
  hazard.lane = Lane::Outer;
  hazard.angle = 1;
  hazard.angleWidth = 0.3;
  hazard.startTime = 4;
  hazard.endTime = 6;
  s.hazards = {hazard};
  return s;
}

class RendererTest : public ::testing::Test {
 protected:
  // Declared before the canvas, which is a reference to this surface's recorder and has to be
  // bound after it exists.
  RecordingSurface surface{620, 920};
  RecordingCanvas& canvas = surface.recorder();
  Renderer renderer{LaunchSettings{}};

  // Returns a copy of the log, so a test can keep one drawing while it makes the next.
  std::vector<std::string> draw(const RunSnapshot& snapshot, const ScreenState* screen = nullptr) {
    canvas.clear();
    renderer.render(canvas, 620, 920, snapshot, screen);
    return canvas.log();
  }

  // Gives -1 for a call that is absent. That is less than any real index, so a test of order has
  // to rule it out first or a missing layer would pass as an early one.
  static std::ptrdiff_t firstIndex(const std::vector<std::string>& log, const std::string& call) {
    auto found = std::find(log.begin(), log.end(), call);
    return found == log.end() ? -1 : found - log.begin();
  }

  static std::ptrdiff_t lastIndex(const std::vector<std::string>& log, const std::string& call) {
    auto found = std::find(log.rbegin(), log.rend(), call);
    // Turns a distance from the end into an index from the start: in a log of 5 a match one step
    // from the end gives 5 - 1 - 1 = 3.
    return found == log.rend() ? -1 : static_cast<std::ptrdiff_t>(log.size()) - 1 - (found - log.rbegin());
  }

  // Matches the start of the call only, so position and other arguments do not matter. The closing
  // quote is part of the match, so "12" does not match a drawn "120".
  static bool drawsText(const std::vector<std::string>& log, const std::string& text) {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& call) { return call.rfind("fillText(\"" + text + "\"", 0) == 0; });
  }
};

TEST_F(RendererTest, ReadyAndCardScreensNeverDrawTheArena) {
  RunSnapshot ready = playingSnapshot();
  ready.state = RunState::Ready;
  // An empty log means that not even the background is cleared.
  EXPECT_TRUE(draw(ready).empty());
  ScreenState hall;
  hall.hall = HallView{};
  EXPECT_TRUE(draw(playingSnapshot(), &hall).empty());
  ScreenState sign;
  sign.sign = SignView{};
  EXPECT_TRUE(draw(playingSnapshot(), &sign).empty());
}

TEST_F(RendererTest, FrameStartsWithTheBackgroundAndRestoresItsState) {
  std::vector<std::string> log = draw(playingSnapshot());
  // Stops the test before the indices up to 4 are read from a log too short for them.
  ASSERT_GT(log.size(), 4u);
  EXPECT_EQ(log[0], "save()");
  EXPECT_EQ(log[1], "resetTransform()");
  EXPECT_EQ(log[2], "clearRect(0, 0, 620, 920)");
  EXPECT_EQ(log[3], "setFillStyle(\"#090a0f\")");
  EXPECT_EQ(log[4], "fillRect(0, 0, 620, 920)");
  EXPECT_EQ(log.back(), "restore()");
}

TEST_F(RendererTest, HazardsAreDrawnAfterEveryOrbitLine) {
  std::vector<std::string> log = draw(playingSnapshot());
  // The last orbit line against the first hazard stroke: if these two are in order, so are all the
  // others of their colours.
  std::ptrdiff_t lastOrbitLine = lastIndex(log, "setStrokeStyle(\"rgba(232, 238, 255, 0.24)\")");
  std::ptrdiff_t firstHazard = firstIndex(log, "setStrokeStyle(\"#ff8c63\")");  // the middle lane of three
  ASSERT_GE(lastOrbitLine, 0);
  ASSERT_GE(firstHazard, 0);
  EXPECT_LT(lastOrbitLine, firstHazard);
}

TEST_F(RendererTest, HudTextIsSkippedWhilePausedAndAfterTheRun) {
  const struct {
    RunState state;
    bool text;
  } cases[] = {{RunState::Playing, true}, {RunState::Dying, true}, {RunState::Paused, false}, {RunState::GameOver, false}};
  // The same score and best score are in every snapshot, so only the state decides whether they
  // are drawn.
  for (const auto& c : cases) {
    RunSnapshot snapshot = playingSnapshot();
    snapshot.state = c.state;
    std::vector<std::string> log = draw(snapshot);
    EXPECT_EQ(drawsText(log, "12"), c.text) << runStateName(c.state);
    EXPECT_EQ(drawsText(log, "BEST 40"), c.text) << runStateName(c.state);
  }
}

TEST_F(RendererTest, HeatMultiplierOnlyWhilePlaying) {
  RunSnapshot snapshot = playingSnapshot();
  snapshot.heat = HeatView{true, 3, 2.0, 0.5};
  EXPECT_TRUE(drawsText(draw(snapshot), "\u00d73"));
  // The heat stays active in the snapshot, so its text has to vanish because of the state alone.
  snapshot.state = RunState::Dying;
  snapshot.death = DeathView{true, 0.2, 0.2, 0.5};
  EXPECT_FALSE(drawsText(draw(snapshot), "\u00d73"));
}

TEST_F(RendererTest, CollapseOnlyAfterTheRunWithAPositiveAge) {
  const std::string veil = "setFillStyle(\"rgba(10, 18, 34, 1)\")";
  RunSnapshot over = playingSnapshot();
  over.state = RunState::GameOver;
  over.gameOverAge = 0.3;
  EXPECT_GE(firstIndex(draw(over), veil), 0);
  // The edge case: the run is over, but at age 0 the collapse has not begun.
  over.gameOverAge = 0;
  EXPECT_EQ(firstIndex(draw(over), veil), -1);
  EXPECT_EQ(firstIndex(draw(playingSnapshot()), veil), -1);
}

TEST_F(RendererTest, CraftAndPopupsAreNotDrawnAfterTheRun) {
  RunSnapshot snapshot = playingSnapshot();
  snapshot.scorePopups = {ScorePopup{2, "graze", 0.5, 90, 0.1}};
  EXPECT_TRUE(drawsText(draw(snapshot), "+2"));
  EXPECT_GE(firstIndex(draw(snapshot), "setFillStyle(\"#f7fbff\")"), 0);  // the craft's body
  // The popup is still in the snapshot, so the renderer itself has to leave it out.
  snapshot.state = RunState::GameOver;
  std::vector<std::string> log = draw(snapshot);
  EXPECT_FALSE(drawsText(log, "+2"));
  EXPECT_EQ(firstIndex(log, "setFillStyle(\"#f7fbff\")"), -1);
}

TEST_F(RendererTest, GreyOutComesAfterTheDriftMarksAndBeforeTheHazards) {
  RunSnapshot snapshot = playingSnapshot();
  snapshot.driftLanes = {Lane::Outer};
  std::vector<std::string> plain = draw(snapshot);
  // Shows that this blend mode comes from the grey-out alone, so finding it below marks that
  // layer.
  EXPECT_EQ(firstIndex(plain, "setGlobalCompositeOperation(saturation)"), -1);
  snapshot.slowmo.active = true;
  snapshot.slowmo.intensity = 1;
  std::vector<std::string> log = draw(snapshot);
  std::ptrdiff_t greyOut = firstIndex(log, "setGlobalCompositeOperation(saturation)");
  std::ptrdiff_t driftMarks = lastIndex(log, "setFillStyle(\"#ffa23c\")");
  std::ptrdiff_t hazards = firstIndex(log, "setStrokeStyle(\"#ff8c63\")");
  ASSERT_GE(greyOut, 0);
  ASSERT_GE(driftMarks, 0);
  EXPECT_LT(driftMarks, greyOut);
  // Needs no check of its own that a hazard was found: an index of -1 would fail here, since
  // greyOut is at least 0.
  EXPECT_LT(greyOut, hazards);
}

TEST_F(RendererTest, DebugOverlayFollowsTheSnapshotFlag) {
  RunSnapshot snapshot = playingSnapshot();
  EXPECT_FALSE(drawsText(draw(snapshot), "seed test"));
  snapshot.debug = true;
  EXPECT_TRUE(drawsText(draw(snapshot), "seed test"));
}

}  // namespace
}  // namespace podem
