/*
 * Checks how many steps a frame runs and in what order, with the fixture standing in as the
 * drawing surface and writing callbacks and surface calls to one log. Starting the engine runs a
 * frame at once; after that the tests pass in millisecond timestamps by hand. The first of these
 * only sets the time base, so timing tests send 1000 first and clear the log before the frame they
 * measure.
 */
#include "engine/engine_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace podem {
namespace {

// Records what the engine does, in order, as short words.
class EngineFrameTest : public testing::Test, public EngineSurface {
 protected:
  void resize(int width, int height) override {
    log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
  }
  void beginRender() override { log.push_back("begin"); }

  EngineCallbacks recordingCallbacks() {
    EngineCallbacks callbacks;
    callbacks.init = [this] { log.push_back("init"); };
    callbacks.update = [this](double dt) {
      EXPECT_DOUBLE_EQ(dt, EngineFrame::kFixedStep);
      log.push_back(input.primaryPressed() ? "update+press" : "update");
    };
    callbacks.postUpdate = [this](double) { log.push_back("post-update"); };
    callbacks.render = [this] { log.push_back("render"); };
    callbacks.postRender = [this] { log.push_back("post-render"); };
    return callbacks;
  }

  // Matches by prefix, so "update" also counts "update+press" but not "post-update".
  int countOf(const std::string& word) const {
    int count = 0;
    for (const auto& entry : log) count += entry.rfind(word, 0) == 0 ? 1 : 0;
    return count;
  }

  Input input;
  // The engine reads this through a lambda, so a test resizes the window by assigning to it.
  EngineFrame::ClientSize client{620, 920};
  EngineFrame engine{input, [this] { return client; }, *this};
  std::vector<std::string> log;
};

TEST_F(EngineFrameTest, StartSizesInitsAndRunsOneFrameAtOnce) {
  engine.start(recordingCallbacks());
  const std::vector<std::string> expected{"size 620x920", "init",  "size 620x920", "update",
                                          "post-update",  "begin", "render",       "post-render"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(engine.stepCount(), 1);
  EXPECT_EQ(engine.surfaceWidth(), 620);
}

// Real time takes the full 200 ms, while the steps stop at three. Engine time stays one step
// behind the step count: four steps run so far give 3 / 60.
TEST_F(EngineFrameTest, TwoHundredMillisecondGapRunsThreeSteps) {
  engine.start(recordingCallbacks());
  engine.frame(1000);
  log.clear();
  engine.frame(1200);
  EXPECT_EQ(countOf("update"), 3);
  EXPECT_EQ(countOf("post-render"), 1);
  EXPECT_DOUBLE_EQ(engine.realTime(), 0.2);
  EXPECT_DOUBLE_EQ(engine.engineTime(), 3.0 / 60);  // 1 + 0 + 3 steps so far
}

TEST_F(EngineFrameTest, StepLessFrameStillSizesBeforeRendering) {
  engine.start(recordingCallbacks());
  engine.frame(1000);
  log.clear();
  engine.frame(1004);
  const std::vector<std::string> expected{"size 620x920", "begin", "render", "post-render"};
  EXPECT_EQ(log, expected);
}

// The 40 ms hold two steps. The press must be used up by the first, or one click would act twice.
TEST_F(EngineFrameTest, ClickIsSeenByTheFirstOfTwoStepsInOneFrame) {
  engine.start(recordingCallbacks());
  engine.frame(1000);
  input.mouseDown(0, 10, 10);
  log.clear();
  engine.frame(1040);
  std::vector<std::string> updates;
  for (const auto& entry : log) {
    if (entry.rfind("update", 0) == 0) updates.push_back(entry);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"update+press", "update"}));
}

// The surface sits centred: (1920 - 1458) / 2 = 231. Client x 0 falls in the left margin, where
// the pointer is held at the surface's edge.
TEST_F(EngineFrameTest, ResizedWindowResizesSurfaceAndInputMapping) {
  engine.start(recordingCallbacks());
  client = {1920, 1080};
  engine.frame(1000);
  EXPECT_EQ(engine.surfaceWidth(), 1458);
  EXPECT_DOUBLE_EQ(engine.surfacePlacement().left, 231);
  input.mouseDown(0, 0, 0);
  EXPECT_EQ(input.pointer().x, 0);
}

TEST_F(EngineFrameTest, SettingsAreFixedOnceStarted) {
  engine.start({});
  EXPECT_THROW(engine.configure(SurfaceSettings{}), std::logic_error);
  EXPECT_THROW(engine.start({}), std::logic_error);
}

}  // namespace
}  // namespace podem
