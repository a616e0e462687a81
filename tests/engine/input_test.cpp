/*
 * Feeds Input with window events and runs its fixed steps by hand, to check what game code would
 * see. Events update the table and the pointer as they arrive, and queries made between beginStep
 * and endStep read them. The fixture's layout turns window positions into surface positions, and
 * its callback counts the requests to resume audio.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

// A 1920 x 1080 window at ratio 1: the surface is 1458 x 1080 with bars of 231 on each side.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    input.setSurfaceLayout(layoutSurface(1920, 1080, SurfaceSettings{}));
    input.setResumeAudio([this] { ++resumeRequests; });
  }

  // One fixed step: whether the primary press is seen by it.
  bool stepSeesPrimary() {
    // The press has to be read before endStep, which uses it up: a second call without a new press
    // returns false.
    input.beginStep();
    const bool seen = input.primaryPressed();
    input.endStep(1.0 / 60);
    return seen;
  }

  Input input;
  int resumeRequests = 0;
};

TEST_F(InputTest, AutoRepeatIsIgnored) {
  input.keyDown("Space", false);
  // Ends the step of the real press, so a press seen afterwards could only come from the repeats.
  input.endStep(1.0 / 60);
  input.keyDown("Space", true);
  input.keyDown("Space", true);
  EXPECT_FALSE(input.keyPressed("Space"));
  EXPECT_TRUE(input.table().keyDown("Space"));
}

TEST_F(InputTest, ClickIsSeenByTheFirstOfTwoStepsInAFrame) {
  input.mouseDown(0, 960, 540);
  input.mouseUp(0);
  EXPECT_TRUE(stepSeesPrimary());
  EXPECT_FALSE(stepSeesPrimary());
  EXPECT_EQ(resumeRequests, 1);
}

TEST_F(InputTest, PointerOutsideTheSurfaceMapsToTheNearestEdge) {
  struct Case {
    double x, y, surfaceX, surfaceY;
  };
  // The surface spans 231 to 1689 across the window: 1919 is held at 1458, 0 at 0, and 960 becomes
  // 960 - 231 = 729.
  for (const Case c :
       {Case{0, 540, 0, 540}, Case{1919, 0, 1458, 0}, Case{231, 1080, 0, 1080}, Case{960, 540, 729, 540}}) {
    input.mouseDown(0, c.x, c.y);
    EXPECT_DOUBLE_EQ(input.pointer().x, c.surfaceX) << c.x;
    EXPECT_DOUBLE_EQ(input.pointer().y, c.surfaceY) << c.x;
  }
}

TEST_F(InputTest, MouseMoveSetsPointerAndDeflection) {
  // The top right corner of the surface gives the full deflection, 1 and -1, with y growing
  // downwards.
  input.mouseMove(231 + 1458, 0);
  EXPECT_DOUBLE_EQ(input.pointer().x, 1458);
  ASSERT_TRUE(input.pointerDeflection());
  EXPECT_DOUBLE_EQ(input.pointerDeflection()->x, 1);
  EXPECT_DOUBLE_EQ(input.pointerDeflection()->y, -1);
  EXPECT_EQ(resumeRequests, 0);
}

TEST_F(InputTest, DeflectionFadesAfterTwoSecondsOfStepsWithoutAMove) {
  input.mouseMove(960, 540);
  // 110 steps of 1/60 s last about 1.83 s and 20 more make about 2.17 s, so neither check sits
  // right on the two second limit.
  for (int i = 0; i < 110; ++i) stepSeesPrimary();
  EXPECT_TRUE(input.pointerDeflection());
  for (int i = 0; i < 20; ++i) stepSeesPrimary();
  EXPECT_FALSE(input.pointerDeflection());
}

TEST_F(InputTest, FocusLossClearsTheTableAndKeepsItClearWhileUnfocused) {
  input.keyDown("KeyP", false);
  input.setFocused(false);
  EXPECT_FALSE(input.keyPressed("KeyP"));
  // Without focus the key is not taken in at all, so the next step does not find it either.
  input.keyDown("KeyM", false);
  input.beginStep();
  EXPECT_FALSE(input.keyPressed("KeyM"));
}

TEST_F(InputTest, TouchDevicesKeepInputWithoutFocus) {
  input.setTouchCapable(true);
  input.setFocused(false);
  input.touchStart(1, 960, 540);
  EXPECT_TRUE(stepSeesPrimary());
}

TEST_F(InputTest, TouchesActAsButtonZeroFromFirstStartToLastEnd) {
  input.touchStart(7, 400, 100);
  input.touchStart(8, 1500, 900);
  EXPECT_DOUBLE_EQ(input.pointer().x, 400 - 231);
  EXPECT_TRUE(stepSeesPrimary());
  input.touchMove(8, 1600, 900);  // not the first touch: the pointer stays
  EXPECT_DOUBLE_EQ(input.pointer().x, 400 - 231);
  // The first finger lifts but the second still holds the button; only the last end releases it.
  input.touchEnd(7);
  EXPECT_TRUE(input.table().buttonDown(0));
  input.touchEnd(8);
  EXPECT_TRUE(input.table().buttonReleased(0));
  EXPECT_FALSE(input.table().buttonDown(0));
  EXPECT_FALSE(stepSeesPrimary());
  // Two starts, one move and two ends make five touch events, matching the count.
  EXPECT_EQ(resumeRequests, 5);
}

TEST_F(InputTest, UnknownTouchEndIsIgnored) {
  input.touchEnd(3);
  EXPECT_FALSE(input.table().buttonReleased(0));
}

}  // namespace
}  // namespace podem
