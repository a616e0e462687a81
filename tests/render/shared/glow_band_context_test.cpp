/*
 * Checks a canvas wrapper that keeps shadow settings to itself and imitates the glow with extra
 * strokes on the inner canvas before the real call. The inner canvas records what reaches it, so
 * the tests compare what was asked of the wrapper with what was drawn.
 */
#include "render/shared/glow_band_context.h"

#include <gtest/gtest.h>

#include "engine/recording_canvas.h"
#include "engine/recording_surface.h"

namespace podem {
namespace {

class GlowBandContextTest : public ::testing::Test {
 protected:
  RecordingSurface surface{100, 100};
  RecordingCanvas& inner = surface.recorder();
  GlowBandContext glow{inner, GlowFalloff::build(4)};

  void SetUp() override {
    glow.setStrokeStyle("#ffffff");
    glow.setLineWidth(2);
    glow.beginPath();
    glow.arc(50, 50, 20, 0, 1);
    // Drops the calls made by the setup so that counts begin at zero, while the line width of 2
    // stays in force.
    inner.clear();
  }
};

TEST_F(GlowBandContextTest, ShadowsNeverReachTheRealContext) {
  glow.setShadowColor("#ff0000");
  glow.setShadowBlur(10);
  EXPECT_EQ(inner.count("setShadowBlur"), 0u);
  EXPECT_EQ(inner.count("setShadowColor"), 0u);
  EXPECT_DOUBLE_EQ(glow.state().shadowBlur, 10);
  EXPECT_DOUBLE_EQ(glow.state().shadowColor.r, 1.0);
  EXPECT_DOUBLE_EQ(inner.state().shadowBlur, 0);
}

TEST_F(GlowBandContextTest, GlowingStrokeDrawsOneWiderStrokePerBandBeforeTheRealOne) {
  glow.setShadowColor("#ff0000");
  glow.setShadowBlur(10);
  glow.stroke();
  // Four bands and the real stroke. With line width 2 and blur 10 the widest band is 2 + 10 * 3 =
  // 32 and the narrowest 2 + 10 * 0.75 = 9.5.
  EXPECT_EQ(inner.count("stroke"), 5u);
  std::vector<std::string> log = inner.log();
  EXPECT_EQ(log.front(), "save()");
  // Band widths: w + b × reach, reach 3, 2.25, 1.5, 0.75.
  EXPECT_NE(std::find(log.begin(), log.end(), "setLineWidth(32)"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "setLineWidth(9.5)"), log.end());
  EXPECT_EQ(log.back(), "stroke()");
  EXPECT_DOUBLE_EQ(inner.state().lineWidth, 2);  // restored before the real stroke
}

TEST_F(GlowBandContextTest, WithoutBlurEverythingPassesStraightThrough) {
  glow.setShadowColor("#ff0000");
  // A negative blur counts as none, so the log holds the three plain calls without a save or a
  // band.
  glow.setShadowBlur(-3);
  glow.stroke();
  glow.fill();
  glow.fillRect(0, 0, 5, 5);
  EXPECT_EQ(inner.log(), (std::vector<std::string>{"stroke()", "fill()", "fillRect(0, 0, 5, 5)"}));
}

TEST_F(GlowBandContextTest, FillsAndTextGetTheirOwnGlow) {
  glow.setShadowColor("#00ff00");
  glow.setShadowBlur(4);
  glow.fillRect(1, 2, 3, 4);
  EXPECT_EQ(inner.count("strokeRect"), 4u);
  inner.clear();
  glow.fillText("7", 10, 10);
  // Text gets a single glow stroke, not one per band as the rectangle does.
  EXPECT_EQ(inner.count("strokeText"), 1u);
  EXPECT_EQ(inner.log().back(), "fillText(\"7\", 10, 10, none)");
}

// The wrapper has to stack its shadow itself, since the inner canvas is never given one to
// restore.
TEST_F(GlowBandContextTest, SaveAndRestoreCarryTheShadowState) {
  glow.setShadowBlur(6);
  glow.save();
  glow.setShadowBlur(1);
  glow.restore();
  EXPECT_DOUBLE_EQ(glow.state().shadowBlur, 6);
}

}  // namespace
}  // namespace podem
