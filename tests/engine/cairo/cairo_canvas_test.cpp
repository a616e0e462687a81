// Pixel checks of the cairo backend: compositing, gradients, shadows, text, state and surfaces.
#include "engine/cairo/cairo_canvas.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/cairo/cairo_surface.h"

namespace podem {
namespace {

using Rgba = std::array<int, 4>;
constexpr double kPi = std::numbers::pi;

class CairoCanvasTest : public ::testing::Test {
 protected:
  CairoSurface surface{100, 100};
  Canvas& canvas = surface.canvas();

  Rgba pixel(int x, int y) {
    const auto p = surface.readPixels(x, y, 1, 1).at(0, 0);
    return {p[0], p[1], p[2], p[3]};
  }
  static void expectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
  }
  // Columns of the row `y` that hold any ink (alpha > 0): first and last, -1 when none.
  std::pair<int, int> inkColumns(int y) {
    int first = -1, last = -1;
    for (int x = 0; x < surface.width(); ++x) {
      if (pixel(x, y)[3] == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }
  std::pair<int, int> inkColumnsAnyRow() {
    int first = -1, last = -1;
    const auto block = surface.readPixels(0, 0, surface.width(), surface.height());
    for (int y = 0; y < block.height; ++y)
      for (int x = 0; x < block.width; ++x) {
        if (block.at(x, y)[3] == 0) continue;
        first = first < 0 ? x : std::min(first, x);
        last = std::max(last, x);
      }
    return {first, last};
  }
};

TEST_F(CairoCanvasTest, FillsAndStrokesLandWhereTheTransformPutsThem) {
  canvas.translate(50, 50);
  canvas.scale(2, 2);
  canvas.setFillStyle("#ff0000");
  canvas.fillRect(0, 0, 10, 10);
  expectNear(pixel(55, 55), {255, 0, 0, 255}, 0);
  expectNear(pixel(69, 69), {255, 0, 0, 255}, 0);
  expectNear(pixel(71, 71), {0, 0, 0, 0}, 0);
  expectNear(pixel(45, 55), {0, 0, 0, 0}, 0);
}

TEST_F(CairoCanvasTest, AdditiveSumsAndSaturatesAtWhite) {
  canvas.setFillStyle("rgb(200, 100, 0)");
  canvas.fillRect(0, 0, 100, 100);
  canvas.setGlobalCompositeOperation(CompositeOperation::Lighter);
  canvas.setFillStyle("rgb(100, 120, 50)");
  canvas.fillRect(0, 0, 50, 100);
  expectNear(pixel(25, 50), {255, 220, 50, 255}, 1);
  expectNear(pixel(75, 50), {200, 100, 0, 255}, 0);
}

TEST_F(CairoCanvasTest, CopyReplacesTheWholeSurface) {
  canvas.setFillStyle("#00ff00");
  canvas.fillRect(0, 0, 100, 100);
  canvas.setGlobalCompositeOperation(CompositeOperation::Copy);
  canvas.setFillStyle("rgba(0, 0, 255, 0.5)");
  canvas.fillRect(20, 20, 20, 20);
  expectNear(pixel(30, 30), {0, 0, 255, 128}, 1);
  expectNear(pixel(80, 80), {0, 0, 0, 0}, 0);
  expectNear(pixel(5, 30), {0, 0, 0, 0}, 0);
}

struct DrawingCall {
  std::string name;
  void (*draw)(Canvas& canvas, Surface& sprite);  // covers (20, 20)
  int besideY;                                    // (20, besideY) lies just outside the shape
};

// Every kind of drawing obeys copy (clearing all else) and lighter (adding), shadows included.
const std::vector<DrawingCall> kDrawingCalls{
    {"fill",
     [](Canvas& c, Surface&) {
       c.beginPath();
       c.arc(20, 20, 10, 0, 7);
       c.fill();
     },
     8},
    {"stroke",
     [](Canvas& c, Surface&) {
       c.setLineWidth(6);
       c.beginPath();
       c.moveTo(10, 20);
       c.lineTo(30, 20);
       c.stroke();
     },
     15},
    {"fillRect", [](Canvas& c, Surface&) { c.fillRect(12, 12, 16, 16); }, 9},
    {"fillText",
     [](Canvas& c, Surface&) {
       c.setFont("700 30px Inter, system-ui, sans-serif");
       c.fillText("I", 16, 31);
     },
     7},
    {"drawSurface", [](Canvas& c, Surface& sprite) { c.drawSurface(sprite, 10, 10, 20, 20); }, 8},
};

TEST_F(CairoCanvasTest, EveryDrawingCallHonoursCopyLighterAndShadow) {
  auto sprite = canvas.createSurface(4, 4);
  sprite->canvas().setFillStyle("rgb(0, 100, 0)");
  sprite->canvas().fillRect(0, 0, 4, 4);
  for (const auto& call : kDrawingCalls) {
    SCOPED_TRACE(call.name);
    for (auto operation : {CompositeOperation::Copy, CompositeOperation::Lighter}) {
      surface.setSize(100, 100);
      canvas.setFillStyle("rgb(100, 0, 0)");
      canvas.fillRect(0, 0, 100, 100);
      canvas.setGlobalCompositeOperation(operation);
      canvas.setFillStyle("rgb(0, 100, 0)");
      canvas.setStrokeStyle("rgb(0, 100, 0)");
      canvas.setShadowColor("rgb(0, 0, 100)");
      canvas.setShadowBlur(4);
      call.draw(canvas, *sprite);
      const bool copy = operation == CompositeOperation::Copy;
      // On the shape: copy keeps only the shape; lighter adds shape and shadow to the red.
      const Rgba on = pixel(20, 20);
      EXPECT_EQ(on[0], copy ? 0 : 100);
      EXPECT_EQ(on[1], 100);
      EXPECT_EQ(on[2] > 0, !copy);
      // Far away nothing was drawn: copy cleared it, lighter left it.
      expectNear(pixel(80, 80), copy ? Rgba{0, 0, 0, 0} : Rgba{100, 0, 0, 255}, 0);
      // Beside the shape only the shadow's blue lands (dropped with the rest under copy).
      const Rgba beside = pixel(20, call.besideY);
      EXPECT_EQ(beside[1], 0);
      EXPECT_EQ(beside[2] > 0, !copy);
    }
  }
}

TEST_F(CairoCanvasTest, SaturationKeepsHueAndLuminosityTakingTheSourceSaturation) {
  canvas.setFillStyle("rgb(200, 60, 40)");
  canvas.fillRect(0, 0, 100, 100);
  canvas.setGlobalCompositeOperation(CompositeOperation::Saturation);
  canvas.setFillStyle("#808080");
  canvas.fillRect(0, 0, 50, 100);
  const Rgba grey = pixel(25, 50);
  // A grey source has no saturation: the destination turns grey of the same luminosity.
  const double luminosity = 0.3 * 200 + 0.59 * 60 + 0.11 * 40;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(grey[i], luminosity, 2);
  EXPECT_EQ(grey[3], 255);
  expectNear(pixel(75, 50), {200, 60, 40, 255}, 0);
}

TEST_F(CairoCanvasTest, SaturationWithAColourfulSourceKeepsTheDestinationHue) {
  canvas.setFillStyle("rgb(150, 120, 110)");
  canvas.fillRect(0, 0, 100, 100);
  canvas.setGlobalCompositeOperation(CompositeOperation::Saturation);
  canvas.setFillStyle("rgb(0, 0, 255)");
  canvas.fillRect(0, 0, 100, 100);
  const Rgba vivid = pixel(50, 50);
  EXPECT_GT(vivid[0], vivid[1]);  // still reddish: red above green above blue
  EXPECT_GT(vivid[1], vivid[2]);
  EXPECT_GT(vivid[0] - vivid[2], 40 + 20);  // and more saturated than before
}

// Colour at p of a two-circle radial gradient from black (t = 0) to white (t = 1): the largest t
// whose circle c(t), r(t) passes through p.
double radialT(double px, double py, double x0, double y0, double r0, double x1, double y1, double r1) {
  const double cdx = x1 - x0, cdy = y1 - y0, dr = r1 - r0;
  const double pdx = px - x0, pdy = py - y0;
  const double a = cdx * cdx + cdy * cdy - dr * dr;
  const double b = pdx * cdx + pdy * cdy + r0 * dr;
  const double c = pdx * pdx + pdy * pdy - r0 * r0;
  const double root = std::sqrt(b * b - a * c);
  return std::max((b + root) / a, (b - root) / a);
}

TEST_F(CairoCanvasTest, RadialGradientRunsBetweenTwoCircles) {
  const double x0 = 35, y0 = 50, r0 = 5, x1 = 50, y1 = 50, r1 = 45;
  auto gradient = Gradient::radial(x0, y0, r0, x1, y1, r1);
  gradient.addColorStop(0, "#000000");
  gradient.addColorStop(1, "#ffffff");
  canvas.setFillStyle(gradient);
  canvas.fillRect(0, 0, 100, 100);
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{45, 50}, {60, 50}, {20, 50}, {50, 20}, {70, 70}, {80, 50}}) {
    const double t = std::clamp(radialT(x + 0.5, y + 0.5, x0, y0, r0, x1, y1, r1), 0.0, 1.0);
    const int expected = static_cast<int>(std::lround(255 * t));
    expectNear(pixel(x, y), {expected, expected, expected, 255}, 3);
  }
  // Inside the start circle the first stop holds; the focus side is darker than the far side.
  expectNear(pixel(35, 50), {0, 0, 0, 255}, 0);
  EXPECT_LT(pixel(20, 50)[0], pixel(80, 50)[0]);
}

// Concentric circles are rasterised by the canvas itself; they must match cairo's general
// two-circle drawing (reached here through a centre moved by a hair), transform included.
TEST_F(CairoCanvasTest, ConcentricRadialMatchesTheGeneralTwoCircleDrawing) {
  const auto paint = [](Canvas& c, double nudge) {
    c.translate(50, 50);
    c.rotate(0.4);
    c.scale(1.6, 0.7);
    auto gradient = Gradient::radial(0, 0, 8, nudge, 0, 40);
    gradient.addColorStop(0, "rgba(255, 240, 200, 1)");
    gradient.addColorStop(0.4, "rgba(90, 214, 255, 0.6)");
    gradient.addColorStop(1, "rgba(9, 10, 15, 0)");
    c.setGlobalAlpha(0.8);
    c.setFillStyle(gradient);
    c.fillRect(-60, -60, 120, 120);
  };
  CairoSurface general(100, 100);
  paint(canvas, 0.0);
  paint(general.canvas(), 1e-6);
  const auto mine = surface.readPixels(0, 0, 100, 100);
  const auto theirs = general.readPixels(0, 0, 100, 100);
  // Compared premultiplied, as stored: faint pixels read back unpremultiplied magnify rounding.
  const auto stored = [](const PixelBlock& block, std::size_t i) {
    return block.rgba[i] * block.rgba[i | 3] / 255;
  };
  int worst = 0;
  for (std::size_t i = 0; i < mine.rgba.size(); ++i)
    worst = std::max(worst, std::abs(stored(mine, i) - stored(theirs, i)));
  EXPECT_LE(worst, 2);
}

struct ConicCase {
  double angle;   // screen angle of the sampled point, clockwise from +x
  double offset;  // where it lies on the gradient
};

TEST_F(CairoCanvasTest, ConicStartsAtItsAngleAndRunsClockwise) {
  auto gradient = Gradient::conic(kPi / 2, 50, 50);  // starting straight down
  gradient.addColorStop(0, "#000000");
  gradient.addColorStop(1, "#ffffff");
  canvas.setFillStyle(gradient);
  canvas.fillRect(0, 0, 100, 100);
  const std::vector<ConicCase> cases{{kPi / 2 + 0.05, 0.05 / (2 * kPi)},
                                     {kPi, 0.25},
                                     {3 * kPi / 2, 0.5},
                                     {0.0, 0.75},
                                     {kPi / 2 - 0.1, 1 - 0.1 / (2 * kPi)}};
  for (const auto& c : cases) {
    const int x = static_cast<int>(std::floor(50 + 40 * std::cos(c.angle)));
    const int y = static_cast<int>(std::floor(50 + 40 * std::sin(c.angle)));
    const double a = std::atan2(y + 0.5 - 50, x + 0.5 - 50);  // the sampled pixel centre's own angle
    double t = (a - kPi / 2) / (2 * kPi);
    t -= std::floor(t);
    const int expected = static_cast<int>(std::lround(255 * t));
    SCOPED_TRACE("angle " + std::to_string(c.angle));
    EXPECT_NEAR(t, c.offset, 0.01);
    expectNear(pixel(x, y), {expected, expected, expected, 255}, 2);
  }
}

TEST_F(CairoCanvasTest, ConicFollowsTheTransform) {
  canvas.translate(50, 50);
  canvas.rotate(kPi);  // the start now points left on screen
  auto gradient = Gradient::conic(0, 0, 0);
  gradient.addColorStop(0, "#000000");
  gradient.addColorStop(1, "#ffffff");
  canvas.setFillStyle(gradient);
  canvas.fillRect(-50, -50, 100, 100);
  EXPECT_NEAR(pixel(10, 49)[0], 0, 6);    // just above the left ray: the start, turning upward
  EXPECT_NEAR(pixel(10, 50)[0], 255, 6);  // just below it: almost a full turn
  EXPECT_NEAR(pixel(50, 10)[0], 64, 4);   // up: a quarter turn
  EXPECT_NEAR(pixel(90, 50)[0], 128, 4);  // right: half
}

struct AlphaCase {
  std::string name;
  Gradient gradient;
};

TEST_F(CairoCanvasTest, GlobalAlphaMultipliesEveryGradientKind) {
  std::vector<AlphaCase> cases{{"linear", Gradient::linear(0, 0, 100, 0)},
                               {"radial", Gradient::radial(50, 50, 0, 50, 50, 50)},
                               {"conic", Gradient::conic(0, 50, 50)}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    surface.setSize(100, 100);
    c.gradient.addColorStop(0, "rgba(255, 0, 0, 0.8)");
    c.gradient.addColorStop(1, "rgba(255, 0, 0, 0.8)");
    canvas.setGlobalAlpha(0.5);
    canvas.setFillStyle(c.gradient);
    canvas.fillRect(0, 0, 100, 100);
    expectNear(pixel(30, 60), {255, 0, 0, 102}, 1);
  }
}

TEST_F(CairoCanvasTest, GlobalAlphaMultipliesColoursStrokesAndSurfaces) {
  canvas.setGlobalAlpha(0.25);
  canvas.setFillStyle("#0000ff");
  canvas.fillRect(0, 0, 50, 50);
  auto other = canvas.createSurface(10, 10);
  other->canvas().setFillStyle("#00ff00");
  other->canvas().fillRect(0, 0, 10, 10);
  canvas.drawSurface(*other, 60, 60);
  expectNear(pixel(25, 25), {0, 0, 255, 64}, 1);
  expectNear(pixel(65, 65), {0, 255, 0, 64}, 1);
}

// The shadow of a large square, sampled at distance d outside an edge, follows the Gaussian's
// tail: alpha × (1 − Φ(d / σ)) with σ = blur / 2.
TEST_F(CairoCanvasTest, ShadowBlurIsAGaussianOfHalfTheBlurSpreadingEvenly) {
  const double blur = 12;
  const double sigma = blur / 2;
  canvas.setShadowColor("#000000");
  canvas.setShadowBlur(blur);
  canvas.setFillStyle("#ffffff");
  canvas.fillRect(30, 30, 40, 40);
  for (int d : {1, 4, 8, 12}) {
    SCOPED_TRACE("distance " + std::to_string(d));
    const double centre = d - 0.5;  // the sampled pixel's centre lies d - 0.5 beyond the edge
    const double expected = 255 * 0.5 * std::erfc(centre / sigma / std::sqrt(2.0));
    const int left = pixel(30 - d, 50)[3];
    const int right = pixel(69 + d, 50)[3];
    const int up = pixel(50, 30 - d)[3];
    const int down = pixel(50, 69 + d)[3];
    EXPECT_NEAR(left, expected, 6);
    EXPECT_EQ(left, right);
    EXPECT_EQ(left, up);
    EXPECT_EQ(left, down);
  }
  expectNear(pixel(50, 50), {255, 255, 255, 255}, 0);
}

TEST_F(CairoCanvasTest, ShadowsApplyToStrokesAndTextAndTakeTheShadowColour) {
  canvas.setShadowColor("rgba(255, 0, 0, 1)");
  canvas.setShadowBlur(8);
  canvas.setStrokeStyle("#ffffff");
  canvas.setLineWidth(4);
  canvas.beginPath();
  canvas.moveTo(10, 20);
  canvas.lineTo(90, 20);
  canvas.stroke();
  const Rgba glow = pixel(50, 25);
  EXPECT_GT(glow[3], 40);
  EXPECT_EQ(glow[0], 255);
  EXPECT_EQ(glow[1], 0);

  canvas.setFont("700 30px Inter, system-ui, sans-serif");
  canvas.setFillStyle("rgba(0, 0, 0, 0)");  // invisible text: only its shadow shows
  canvas.fillText("H", 40, 80);
  int shadowed = 0;
  for (int x = 35; x < 70; ++x) shadowed += pixel(x, 70)[3] > 0;
  EXPECT_EQ(shadowed, 0);  // a transparent shape casts no shadow
  canvas.setFillStyle("#ffffff");
  canvas.fillText("H", 40, 80);
  EXPECT_GT(pixel(38, 70)[3], 0);  // left of the glyph, in its glow
}

TEST_F(CairoCanvasTest, NoShadowWithoutBlurOrWithATransparentColour) {
  canvas.setFillStyle("#ffffff");
  canvas.setShadowBlur(10);  // default shadow colour is transparent
  canvas.fillRect(40, 40, 20, 20);
  canvas.setShadowColor("#ff0000");
  canvas.setShadowBlur(0);
  canvas.fillRect(40, 40, 20, 20);
  expectNear(pixel(37, 50), {0, 0, 0, 0}, 0);
}

TEST_F(CairoCanvasTest, DashesLeaveGaps) {
  canvas.setStrokeStyle("#ffffff");
  canvas.setLineWidth(4);
  canvas.setLineDash({10, 10});
  canvas.beginPath();
  canvas.moveTo(0, 50);
  canvas.lineTo(100, 50);
  canvas.stroke();
  for (int x : {5, 25, 45, 65, 85}) EXPECT_EQ(pixel(x, 50)[3], 255) << x;
  for (int x : {15, 35, 55, 75, 95}) EXPECT_EQ(pixel(x, 50)[3], 0) << x;
}

struct CapCase {
  LineCap cap;
  int alphaBeyondEnd;  // 3 px past the line's end, on its axis
};

TEST_F(CairoCanvasTest, CapsExtendOrNotPastTheEnds) {
  for (const auto& c :
       std::vector<CapCase>{{LineCap::Butt, 0}, {LineCap::Round, 255}, {LineCap::Square, 255}}) {
    surface.setSize(100, 100);
    canvas.setStrokeStyle("#ffffff");
    canvas.setLineWidth(10);
    canvas.setLineCap(c.cap);
    canvas.beginPath();
    canvas.moveTo(20, 50);
    canvas.lineTo(80, 50);
    canvas.stroke();
    EXPECT_EQ(pixel(82, 50)[3], c.alphaBeyondEnd);
  }
}

TEST_F(CairoCanvasTest, ArcsRunClockwiseUnlessAnticlockwise) {
  canvas.setStrokeStyle("#ffffff");
  canvas.setLineWidth(4);
  canvas.beginPath();
  canvas.arc(50, 50, 30, 0, kPi / 2);  // right to bottom through the lower right
  canvas.stroke();
  EXPECT_EQ(pixel(50 + 21, 50 + 21)[3], 255);
  EXPECT_EQ(pixel(50 + 21, 50 - 22)[3], 0);
  surface.setSize(100, 100);
  canvas.setStrokeStyle("#ffffff");
  canvas.setLineWidth(4);
  canvas.beginPath();
  canvas.arc(50, 50, 30, 0, kPi / 2, true);  // the long way round through the top
  canvas.stroke();
  EXPECT_EQ(pixel(50 + 21, 50 + 21)[3], 0);
  EXPECT_EQ(pixel(50 + 21, 50 - 22)[3], 255);
}

TEST_F(CairoCanvasTest, EllipseAnglesAreInItsRotatedFrame) {
  canvas.setFillStyle("#ffffff");
  canvas.beginPath();
  canvas.ellipse(50, 50, 40, 10, kPi / 2, 0, 2 * kPi);  // rotated upright
  canvas.fill();
  EXPECT_EQ(pixel(50, 15)[3], 255);
  EXPECT_EQ(pixel(15, 50)[3], 0);
  surface.setSize(100, 100);
  canvas.setStrokeStyle("#ff0000");
  canvas.setLineWidth(3);
  canvas.beginPath();
  canvas.ellipse(50, 50, 40, 10, kPi / 2, 0, 0.5);
  canvas.stroke();
  // Angle 0 of the rotated frame is straight down on screen.
  EXPECT_EQ(pixel(48, 89)[0], 255);
  EXPECT_EQ(pixel(48, 89)[3], 255);
  EXPECT_EQ(pixel(51, 10)[3], 0);
  EXPECT_EQ(pixel(52, 89)[3], 0);  // and it turns clockwise, toward the left
}

TEST_F(CairoCanvasTest, CurvesPassThroughTheirEndPoints) {
  canvas.setStrokeStyle("#ffffff");
  canvas.setLineWidth(3);
  canvas.beginPath();
  canvas.moveTo(10, 90);
  canvas.quadraticCurveTo(50, 10, 90, 90);  // apex at y = 50
  canvas.stroke();
  EXPECT_EQ(pixel(50, 50)[3], 255);
  EXPECT_EQ(pixel(50, 30)[3], 0);
  canvas.beginPath();
  canvas.moveTo(10, 10);
  canvas.bezierCurveTo(10, 40, 90, 40, 90, 10);  // lowest point y = 32.5
  canvas.stroke();
  EXPECT_EQ(pixel(50, 32)[3], 255);
}

TEST_F(CairoCanvasTest, ClearRectIgnoresAlphaCompositingAndShadow) {
  canvas.setFillStyle("#ffffff");
  canvas.fillRect(0, 0, 100, 100);
  canvas.setGlobalAlpha(0.1);
  canvas.setGlobalCompositeOperation(CompositeOperation::Lighter);
  canvas.setShadowColor("#ff0000");
  canvas.setShadowBlur(10);
  canvas.clearRect(20, 20, 20, 20);
  expectNear(pixel(30, 30), {0, 0, 0, 0}, 0);
  expectNear(pixel(45, 30), {255, 255, 255, 255}, 0);
}

TEST_F(CairoCanvasTest, RectangleAndTextCallsKeepTheCurrentPath) {
  canvas.beginPath();
  canvas.rect(0, 0, 10, 10);
  canvas.setFillStyle("#ff0000");
  canvas.fillRect(50, 50, 10, 10);
  canvas.setFont("20px Inter, system-ui, sans-serif");
  canvas.fillText("x", 70, 70);
  canvas.clearRect(90, 90, 5, 5);
  canvas.setFillStyle("#00ff00");
  canvas.fill();
  expectNear(pixel(5, 5), {0, 255, 0, 255}, 0);
  expectNear(pixel(55, 55), {255, 0, 0, 255}, 0);
}

TEST_F(CairoCanvasTest, LetterSpacingWidensMeasuredAndDrawnText) {
  canvas.setFont("700 20px Inter, system-ui, sans-serif");
  const double plain = canvas.measureText("ABCD");
  canvas.fillText("ABCD", 2, 60);
  const auto [plainFirst, plainLast] = inkColumnsAnyRow();
  surface.setSize(100, 100);
  canvas.setFont("700 20px Inter, system-ui, sans-serif");
  canvas.setLetterSpacing(4);
  EXPECT_NEAR(canvas.measureText("ABCD"), plain + 16, 1e-6);  // after each of four characters
  canvas.fillText("ABCD", 2, 60);
  const auto [spacedFirst, spacedLast] = inkColumnsAnyRow();
  EXPECT_EQ(spacedFirst, plainFirst);
  EXPECT_NEAR(spacedLast - plainLast, 12, 1);  // three gaps between the four glyphs
}

TEST_F(CairoCanvasTest, MaximumWidthSqueezesWiderTextOnly) {
  canvas.setFont("40px Inter, system-ui, sans-serif");
  const double natural = canvas.measureText("WIDE");
  ASSERT_GT(natural, 60);
  canvas.fillText("WIDE", 0, 60, 50.0);
  const auto [first, last] = inkColumnsAnyRow();
  EXPECT_GE(first, 0);
  EXPECT_LE(last, 50);
  EXPECT_GT(last, 40);  // squeezed, not shrunk in both directions or clipped short

  surface.setSize(100, 100);
  canvas.setFont("10px Inter, system-ui, sans-serif");
  const double small = canvas.measureText("WIDE");
  canvas.fillText("WIDE", 0, 60, 90.0);
  const auto [smallFirst, smallLast] = inkColumnsAnyRow();
  EXPECT_NEAR(smallLast - smallFirst, small, 2);  // narrower text is left as it is
}

TEST_F(CairoCanvasTest, TextIsOneLineWithBreaksAndTabsAsBlanks) {
  canvas.setFont("20px Inter, system-ui, sans-serif");
  const double blanks = canvas.measureText("a b c");
  EXPECT_DOUBLE_EQ(canvas.measureText("a\nb\tc"), blanks);
  EXPECT_GT(canvas.measureText("a\xff"), canvas.measureText("a"));  // broken UTF-8 shows a mark
}

struct AlignCase {
  TextAlign align;
  double shift;  // of the text's left edge, in widths
};

TEST_F(CairoCanvasTest, AlignmentPlacesTextAroundItsAnchor) {
  for (const auto& c :
       std::vector<AlignCase>{{TextAlign::Left, 0}, {TextAlign::Center, -0.5}, {TextAlign::Right, -1}}) {
    surface.setSize(100, 100);
    canvas.setFont("20px Inter, system-ui, sans-serif");
    canvas.setTextAlign(c.align);
    const double width = canvas.measureText("HH");
    canvas.fillText("HH", 50, 60);
    const auto [first, last] = inkColumnsAnyRow();
    // The capital H has about a tenth of the advance as side bearing.
    EXPECT_NEAR(first, 50 + c.shift * width, 3);
    EXPECT_NEAR(last, 50 + (c.shift + 1) * width, 3);
  }
}

struct BaselineCase {
  TextBaseline baseline;
  double
      emBelowY;  // how far below y the alphabetic baseline lies, in ems (Inter: ascent 0.969, descent 0.241)
};

TEST_F(CairoCanvasTest, BaselinesPlaceTextByTheEmSquare) {
  const double emAscent = 0.96875 / (0.96875 + 0.2412);
  for (const auto& c : std::vector<BaselineCase>{{TextBaseline::Alphabetic, 0},
                                                 {TextBaseline::Top, emAscent},
                                                 {TextBaseline::Middle, emAscent - 0.5}}) {
    surface.setSize(100, 100);
    canvas.setFont("40px Inter, system-ui, sans-serif");
    canvas.setTextBaseline(c.baseline);
    canvas.fillText("H", 30, 40);
    int bottom = -1;
    for (int y = 0; y < 100; ++y)
      if (inkColumns(y).first >= 0) bottom = y;
    // The capital H sits on the baseline: its last inked row is just above it.
    EXPECT_NEAR(bottom + 1, 40 + c.emBelowY * 40, 1.0);
  }
}

TEST_F(CairoCanvasTest, StrokeTextOutlinesGlyphs) {
  canvas.setFont("700 60px Inter, system-ui, sans-serif");
  canvas.setStrokeStyle("#ffffff");
  canvas.setLineWidth(2);
  canvas.strokeText("O", 20, 80);
  const auto [first, last] = inkColumns(55);
  ASSERT_GE(first, 0);
  // The outline of an O is hollow in the middle.
  EXPECT_EQ(pixel((first + last) / 2, 55)[3], 0);
}

TEST_F(CairoCanvasTest, SaveAndRestoreBringBackEverySetting) {
  const CanvasState defaults = canvas.state();
  canvas.save();
  canvas.translate(10, 20);
  canvas.rotate(0.3);
  canvas.setGlobalAlpha(0.4);
  canvas.setGlobalCompositeOperation(CompositeOperation::Saturation);
  auto gradient = Gradient::linear(0, 0, 1, 1);
  gradient.addColorStop(0, "#fff");
  canvas.setFillStyle(gradient);
  canvas.setStrokeStyle("#123456");
  canvas.setLineWidth(7);
  canvas.setLineCap(LineCap::Round);
  canvas.setLineJoin(LineJoin::Round);
  canvas.setLineDash({3, 4});
  canvas.setLineDashOffset(2);
  canvas.setShadowColor("#ff0000");
  canvas.setShadowBlur(5);
  canvas.setFont("700 24px Inter, system-ui, sans-serif");
  canvas.setTextAlign(TextAlign::Right);
  canvas.setTextBaseline(TextBaseline::Middle);
  canvas.setLetterSpacing(3);
  canvas.setImageSmoothingEnabled(false);
  const CanvasState changed = canvas.state();
  canvas.save();
  canvas.resetTransform();
  canvas.setLineWidth(1);
  canvas.restore();
  EXPECT_EQ(canvas.state().transform, changed.transform);
  EXPECT_EQ(canvas.state().lineWidth, 7);
  canvas.restore();
  const CanvasState& back = canvas.state();
  EXPECT_EQ(back.transform, defaults.transform);
  EXPECT_EQ(back.globalAlpha, 1.0);
  EXPECT_EQ(back.compositeOperation, CompositeOperation::SourceOver);
  EXPECT_EQ(back.fillStyle, defaults.fillStyle);
  EXPECT_EQ(back.strokeStyle, defaults.strokeStyle);
  EXPECT_EQ(back.lineWidth, 1.0);
  EXPECT_EQ(back.lineCap, LineCap::Butt);
  EXPECT_EQ(back.lineJoin, LineJoin::Miter);
  EXPECT_TRUE(back.lineDash.empty());
  EXPECT_EQ(back.lineDashOffset, 0.0);
  EXPECT_EQ(back.shadowColor, defaults.shadowColor);
  EXPECT_EQ(back.shadowBlur, 0.0);
  EXPECT_EQ(back.font, defaults.font);
  EXPECT_EQ(back.textAlign, TextAlign::Left);
  EXPECT_EQ(back.textBaseline, TextBaseline::Alphabetic);
  EXPECT_EQ(back.letterSpacing, 0.0);
  EXPECT_TRUE(back.imageSmoothingEnabled);
  // And drawing uses the restored settings: untransformed, opaque, no shadow.
  canvas.restore();  // unmatched: ignored
  canvas.fillRect(0, 0, 10, 10);
  expectNear(pixel(5, 5), {0, 0, 0, 255}, 0);
  expectNear(pixel(12, 5), {0, 0, 0, 0}, 0);
}

TEST_F(CairoCanvasTest, ScaledSurfacesAreSmoothedOrNearest) {
  auto source = canvas.createSurface(2, 1);
  source->canvas().setFillStyle("#000000");
  source->canvas().fillRect(0, 0, 1, 1);
  source->canvas().setFillStyle("#ffffff");
  source->canvas().fillRect(1, 0, 1, 1);
  canvas.setImageSmoothingEnabled(false);
  canvas.drawSurface(*source, 0, 0, 100, 50);
  canvas.setImageSmoothingEnabled(true);
  canvas.drawSurface(*source, 0, 50, 100, 50);
  expectNear(pixel(48, 25), {0, 0, 0, 255}, 0);  // nearest: a hard edge in the middle
  expectNear(pixel(51, 25), {255, 255, 255, 255}, 0);
  const int middle = pixel(50, 75)[0];
  EXPECT_GT(middle, 60);  // smoothed: a ramp across the middle
  EXPECT_LT(middle, 200);
  expectNear(pixel(2, 75), {0, 0, 0, 255}, 0);
  expectNear(pixel(97, 75), {255, 255, 255, 255}, 0);
}

TEST_F(CairoCanvasTest, DrawingASurfaceOntoItselfReadsItsOldPixels) {
  canvas.setFillStyle("#ff0000");
  canvas.fillRect(0, 0, 50, 100);
  canvas.drawSurface(surface, 50, 0);
  expectNear(pixel(75, 50), {255, 0, 0, 255}, 0);
}

TEST_F(CairoCanvasTest, RejectedValuesLeaveTheStateAlone) {
  canvas.setFillStyle("#00ff00");
  canvas.setFillStyle("not a colour");
  canvas.setGlobalAlpha(1.5);
  canvas.setLineWidth(-2);
  canvas.setFont("huge");
  canvas.setLineDash({1, -1});
  canvas.scale(std::nan(""), 1);
  EXPECT_EQ(canvas.state().fillStyle, Paint(CssColor{0, 1, 0, 1}));
  EXPECT_EQ(canvas.state().globalAlpha, 1.0);
  EXPECT_EQ(canvas.state().lineWidth, 1.0);
  EXPECT_EQ(canvas.state().font, CssFont{});
  EXPECT_TRUE(canvas.state().lineDash.empty());
  EXPECT_EQ(canvas.state().transform, AffineTransform{});
}

TEST_F(CairoCanvasTest, ExtremeValuesSkipTheCallButNotLaterDrawing) {
  auto gradient = Gradient::linear(0, 0, std::nan(""), 1);
  gradient.addColorStop(0, "#ffffff");
  canvas.setFillStyle(gradient);
  canvas.fillRect(0, 0, 100, 100);
  canvas.setFont("1e30px Inter, system-ui, sans-serif");
  canvas.fillText("huge", 0, 50);
  canvas.setFont("1e-30px Inter, system-ui, sans-serif");
  canvas.fillText("tiny", 0, 50);
  canvas.setLineWidth(1e300);
  canvas.strokeRect(1, 1, 2, 2);
  canvas.setLineWidth(1);
  canvas.setFillStyle("#00ff00");
  canvas.fillRect(10, 10, 10, 10);
  expectNear(pixel(15, 15), {0, 255, 0, 255}, 0);
}

// A blur past twice the surface's side is a flat wash already; it stops growing there, so a caller's
// absurd blur costs what that bound costs instead of a mask sized by the blur.
TEST_F(CairoCanvasTest, AnAbsurdShadowBlurDrawsLikeTheLargestUsefulOne) {
  const auto shadowed = [](double blur) {
    CairoSurface target(100, 100);
    Canvas& c = target.canvas();
    c.setShadowColor("#ff0000");
    c.setShadowBlur(blur);
    c.fillRect(0, 0, 20, 100);
    return target.readPixels(0, 0, 100, 100);
  };
  const auto absurd = shadowed(1e12);
  EXPECT_EQ(absurd.rgba, shadowed(2 * (2 * 100 + 8)).rgba);
  EXPECT_GT(absurd.at(60, 50)[3], 0);  // the wash still reaches across the surface
}

// When memory runs out the shadow's mask cannot be made: the shape is still drawn, without its
// shadow, and nothing crashes. Run in a child whose address space is capped just above its use.
TEST(CairoCanvasMemory, AShadowWhoseMaskCannotBeMadeIsLeftOut) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer aborts on a failed allocation instead of returning null";
#endif
#endif
  CairoSurface target(1000, 1000);
  Canvas& c = target.canvas();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit cap{};
    getrlimit(RLIMIT_AS, &cap);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    cap.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64 << 20);
    setrlimit(RLIMIT_AS, &cap);
    c.setShadowColor("#ff0000");
    c.setShadowBlur(1e6);  // a mask of about 13000 x 13000 pixels: far past the cap
    c.setFillStyle("#0000ff");
    c.fillRect(0, 0, 10, 10);
    const auto p = target.readPixels(5, 5, 1, 1).at(0, 0);
    _exit(p[2] == 255 && p[3] == 255 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CairoCanvasTest, AFlatTransformDrawsNothingAndRecovers) {
  canvas.save();
  canvas.scale(0, 1);
  canvas.setFillStyle("#ffffff");
  canvas.fillRect(0, 0, 100, 100);
  canvas.restore();
  expectNear(pixel(50, 50), {0, 0, 0, 0}, 0);
  canvas.fillRect(0, 0, 100, 100);
  expectNear(pixel(50, 50), {0, 0, 0, 255}, 0);
}

}  // namespace
}  // namespace podem
