// The showcase exercises every drawing feature, whatever the surface shape, and moves with time.
#include "render/showcase/showcase_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"

namespace podem {
namespace {

// Whether a call on any of the recorded surfaces begins with `prefix`.
bool logged(const RecordingCanvas& canvas, const std::string& prefix) {
  // The call is taken by value because the lambda clears its target, and the recorded log has to
  // stay as it was.
  return std::any_of(canvas.calls().begin(), canvas.calls().end(), [&](RecordedCall call) {
    // With the target gone the text begins with the call itself, so one prefix fits a call on the
    // main canvas and on an offscreen layer alike.
    call.target.clear();
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    return call.text().rfind(prefix, 0) == 0;
  });
}

struct SurfaceShape {
  int width;
  int height;
};

class ShowcaseSceneTest : public ::testing::TestWithParam<SurfaceShape> {};

TEST_P(ShowcaseSceneTest, UsesEveryFeatureOfTheDrawingSurface) {
  RecordingSurface surface(GetParam().width, GetParam().height);
  RecordingCanvas& canvas = surface.recorder();
  // The scene gets the same width and height as the surface it draws on, so its layout fits the
  // shape under test.
  drawShowcaseScene(canvas, GetParam().width, GetParam().height, 1.5);
  // Every surface and offscreen layer draws into the same log.
  for (const char* feature : {"setFillStyle(linear(",
                              "setFillStyle(radial(",
                              "setStrokeStyle(conic(",
                              "setGlobalCompositeOperation(lighter)",
                              "setGlobalCompositeOperation(copy)",
                              "setGlobalCompositeOperation(saturation)",
                              "setGlobalCompositeOperation(source-over)",
                              "setShadowBlur(",
                              "setLineDash([10, 6])",
                              "setLineCap(round)",
                              "setLineJoin(bevel)",
                              "setLetterSpacing(",
                              "ellipse(",
                              "bezierCurveTo(",
                              "quadraticCurveTo(",
                              "strokeText(",
                              "setTextBaseline(middle)",
                              "setTextAlign(right)",
                              "setImageSmoothingEnabled(false)",
                              "createSurface(",
                              "drawSurface("})
    EXPECT_TRUE(logged(canvas, feature)) << feature;
  // Text squeezed to a width: fillText with a maximum.
  const auto log = canvas.log();
  // The log is kept in a local so that begin() and end() belong to one container.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    // The target is not stripped here, so the line has to start with the call itself. A line
    // holding "none" is turned down, so this label drawn without a maximum width does not count.
    return line.rfind("fillText(\"SQUEEZED TO FIT\"", 0) == 0 && line.find("none") == std::string::npos;
  }));
  // It leaves the context as it found it.
  EXPECT_EQ(canvas.count("save"), canvas.count("restore"));
}

// One portrait, one landscape and one narrow shape, so a feature dropped by the layout of one of
// them is noticed.
INSTANTIATE_TEST_SUITE_P(Shapes, ShowcaseSceneTest,
                         ::testing::Values(SurfaceShape{620, 920}, SurfaceShape{1458, 1080},
                                           SurfaceShape{320, 711}));

// Each render gets a new surface, so the logs hold nothing from an earlier call and can differ
// only through what the scene draws. Equal logs at 2.0 rule out state carried from one call to the
// next.
TEST(ShowcaseSceneAnimationTest, ChangesWithTimeAndRepeatsForTheSameTime) {
  const auto render = [](double time) {
    RecordingSurface surface(620, 920);
    drawShowcaseScene(surface.canvas(), 620, 920, time);
    return surface.recorder().log();
  };
  EXPECT_EQ(render(2.0), render(2.0));
  EXPECT_NE(render(2.0), render(2.5));
}

}  // namespace
}  // namespace podem
