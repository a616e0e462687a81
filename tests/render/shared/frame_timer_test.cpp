/*
 * Checks the frame timer against a clock the tests move by hand, so timings are exact and nothing
 * waits. Sections are marked with start and end, frame() closes a frame, and summaries, text lines
 * and the drawn box come from the samples kept. Warm-up frames, long gaps and old samples must
 * stay out of them.
 */
#include "render/shared/frame_timer.h"

#include <gtest/gtest.h>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"

namespace podem {
namespace {

class FrameTimerTest : public ::testing::Test {
 protected:
  // Declared before the timer because members are built in order and the timer's clock reads it.
  double now = 0;
  FrameTimer timer{true, [this] { return now; }};

  // One frame of `gap` ms of which `render` ms were spent rendering.
  void playFrame(double gap, double render) {
    timer.start("render");
    now += render;
    timer.end("render");
    now += gap - render;
    timer.frame();
  }
};

TEST_F(FrameTimerTest, WarmUpFramesAreDropped) {
  for (int i = 0; i < 20; ++i) playFrame(16, 5);
  EXPECT_EQ(timer.summary("frame").count, 0u);
  playFrame(16, 5);
  EXPECT_EQ(timer.summary("frame").count, 1u);
  EXPECT_DOUBLE_EQ(timer.summary("render").median, 5);
  EXPECT_DOUBLE_EQ(timer.summary("outside").median, 11);
}

TEST_F(FrameTimerTest, LongGapsAreDroppedAndQuantilesUseTheFloorIndex) {
  for (int i = 0; i < 20; ++i) playFrame(16, 5);
  for (int i = 1; i <= 10; ++i) playFrame(i, 0);
  playFrame(700, 0);
  FrameTimer::Summary s = timer.summary("frame");
  EXPECT_EQ(s.count, 10u);
  EXPECT_DOUBLE_EQ(s.median, 6);  // index floor(10 × 0.5) of 1…10
  // Index floor(10 * 0.95) = 9 is the last of the ten. The 700 ms gap would be the worst if it had
  // been kept.
  EXPECT_DOUBLE_EQ(s.p95, 10);
  EXPECT_DOUBLE_EQ(s.worst, 10);
}

TEST_F(FrameTimerTest, KeepsTheNewest120Samples) {
  // The first 20 frames are warm-up, so 150 samples compete for 120 places.
  for (int i = 0; i < 20 + 150; ++i) playFrame(10, 1);
  EXPECT_EQ(timer.summary("frame").count, 120u);
}

TEST_F(FrameTimerTest, LinesAndBox) {
  for (int i = 0; i < 30; ++i) playFrame(20, 4);
  timer.setSizeText("620x920  0.6Mp");
  std::vector<std::string> lines = timer.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "fps 50   ms: p50 / p95 / max");
  EXPECT_EQ(lines[1], "620x920  0.6Mp");
  EXPECT_EQ(lines[2], "frame      20.0   20.0   20.0");
  RecordingSurface surface(620, 920);
  timer.drawBox(surface.recorder());
  EXPECT_EQ(surface.recorder().count("fillText"), lines.size());
}

TEST(FrameTimerDisabledTest, DoesNothing) {
  double now = 0;
  FrameTimer timer(false, [&] { return now; });
  // Forty frames exceed the 20 of warm-up, so the zero count comes from the disabled switch.
  for (int i = 0; i < 40; ++i) {
    now += 16;
    timer.frame();
  }
  EXPECT_EQ(timer.summary("frame").count, 0u);
  RecordingSurface surface(10, 10);
  timer.drawBox(surface.recorder());
  EXPECT_TRUE(surface.recorder().calls().empty());
}

}  // namespace
}  // namespace podem
