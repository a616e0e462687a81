// The recording canvas: every call logged with its arguments, state kept as on any canvas.
#include "engine/recording_canvas.h"

#include <gtest/gtest.h>

#include "engine/recording_surface.h"

namespace podem {
namespace {

class RecordingCanvasTest : public ::testing::Test {
 protected:
  RecordingSurface surface{200, 100};
  // Refers to the recorder belonging to `surface`, so it has to stay declared after it: members
  // are initialised in order of declaration.
  RecordingCanvas& canvas = surface.recorder();
};

TEST_F(RecordingCanvasTest, LogsCallsInOrderWithTheirArguments) {
  canvas.save();
  canvas.translate(10, 2.5);
  canvas.setFillStyle("#ff0000");
  canvas.setGlobalCompositeOperation(CompositeOperation::Lighter);
  canvas.beginPath();
  canvas.arc(5, 6, 7, 0, 3.25, true);
  canvas.fill();
  canvas.fillText("HI", 1, 2, 30.0);
  canvas.strokeText("HI", 1, 2);
  canvas.setLineDash({4, 2});
  canvas.setTextAlign(TextAlign::Center);
  canvas.restore();
  // The log is compared as text, so its format matters: strings are quoted, 30.0 is written as 30,
  // enum values appear in lower case, and a maximum width that was not given reads as none.
  EXPECT_EQ(canvas.log(), (std::vector<std::string>{
                              "save()",
                              "translate(10, 2.5)",
                              "setFillStyle(\"#ff0000\")",
                              "setGlobalCompositeOperation(lighter)",
                              "beginPath()",
                              "arc(5, 6, 7, 0, 3.25, true)",
                              "fill()",
                              "fillText(\"HI\", 1, 2, 30)",
                              "strokeText(\"HI\", 1, 2, none)",
                              "setLineDash([4, 2])",
                              "setTextAlign(center)",
                              "restore()",
                          }));
}

TEST_F(RecordingCanvasTest, DescribesGradientsWithTheirStops) {
  auto gradient = Gradient::conic(1.5, 50, 60);
  // The stops are added in reverse on purpose. The text lists them by offset, 0 before 1, and
  // writes both colours in the same rgba form, so #0000ff becomes rgba(0, 0, 255, 1).
  gradient.addColorStop(1, "#0000ff");
  gradient.addColorStop(0, "rgba(255, 0, 0, 0.5)");
  canvas.setStrokeStyle(gradient);
  EXPECT_EQ(canvas.calls().back().text(),
            "setStrokeStyle(conic(1.5, 50, 60; 0 rgba(255, 0, 0, 0.5), 1 rgba(0, 0, 255, 1)))");
}

TEST_F(RecordingCanvasTest, KeepsTheStateStackLikeAnyCanvas) {
  canvas.setLineWidth(3);
  canvas.save();
  canvas.setLineWidth(9);
  canvas.scale(2, 3);
  EXPECT_EQ(canvas.state().lineWidth, 9);
  // Scaling the identity by 2 and 3 puts those factors on the diagonal; restore() must bring back
  // the identity together with the line width.
  EXPECT_EQ(canvas.state().transform, (AffineTransform{2, 0, 0, 3, 0, 0}));
  canvas.restore();
  EXPECT_EQ(canvas.state().lineWidth, 3);
  EXPECT_EQ(canvas.state().transform, AffineTransform{});
  canvas.setLineWidth(-1);  // logged, but rejected as a canvas rejects it
  EXPECT_EQ(canvas.state().lineWidth, 3);
  // The calls with 3, 9 and -1 are all counted, since recording a call does not depend on whether
  // the state accepts its value.
  EXPECT_EQ(canvas.count("setLineWidth"), 3u);
}

TEST_F(RecordingCanvasTest, OffscreenSurfacesLogIntoTheSameListUnderTheirLabel) {
  // Calls on the offscreen canvas join the main list in the order they are made, marked with the
  // label of their surface; calls on the main surface carry no mark. Creating the surface is
  // itself entry 0, which is why the fillRect is found at calls()[1] below.
  auto offscreen = canvas.createSurface(20, 10);
  offscreen->canvas().fillRect(0, 0, 20, 10);
  canvas.drawSurface(*offscreen, 1, 2);
  canvas.drawSurface(*offscreen, 1, 2, 40, 20);
  surface.setSize(300, 100);
  EXPECT_EQ(canvas.log(),
            (std::vector<std::string>{"createSurface(20, 10)", "offscreen 1: fillRect(0, 0, 20, 10)",
                                      "drawSurface(offscreen 1 20x10, 1, 2)",
                                      "drawSurface(offscreen 1 20x10, 1, 2, 40, 20)", "setSize(300, 100)"}));
  EXPECT_EQ(canvas.calls()[1].target, "offscreen 1");
  EXPECT_EQ(&offscreen->canvas().surface(), offscreen.get());
}

TEST_F(RecordingCanvasTest, ReadsBackTransparentPixelsClippedToTheSurface) {
  // Columns 190 to 209 are asked for but the surface ends at 200, so 10 columns remain. With 5
  // rows and 4 bytes a pixel that makes 200 bytes, all zero because nothing is really drawn.
  const auto block = surface.readPixels(190, 0, 20, 5);
  EXPECT_EQ(block.width, 10);
  EXPECT_EQ(block.height, 5);
  EXPECT_EQ(block.rgba, std::vector<std::uint8_t>(10 * 5 * 4, 0));
}

TEST_F(RecordingCanvasTest, EstimatesTextWidthPerCharacter) {
  canvas.setFont("20px Inter, system-ui, sans-serif");
  canvas.setLetterSpacing(2);
  // Each character counts as 0.6 of the font size plus the letter spacing: 20 * 0.6 + 2 = 14, so
  // three give 42. The accented text below holds five bytes but has to give the same width, so
  // characters are counted, not bytes.
  EXPECT_DOUBLE_EQ(canvas.measureText("ABC"), 3 * (12 + 2));
  EXPECT_DOUBLE_EQ(canvas.measureText("\xc3\xa9t\xc3\xa9"), 3 * (12 + 2));  // été: three characters
  canvas.clear();
  EXPECT_TRUE(canvas.calls().empty());
}

}  // namespace
}  // namespace podem
