// Conformance of the GL canvas to the cairo reference: every scene is drawn by both backends and
// the pictures compared pixel by pixel. A failing scene leaves expected, actual and difference
// pictures under the test's build folder and names them in the failure.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_surface.h"
#include "tests/engine/gl/pixel_comparison.h"

namespace podem {
namespace {

constexpr double kPi = std::numbers::pi;
// Side of the square pictures in pixels. The scenes' coordinates are written for it, so a change
// here means laying them out again.
constexpr int kSize = 96;

// The two rasterisers agree to a few levels inside shapes and within 24 levels on almost every
// anti-aliased edge pixel. Up to 64 pixels (0.7 %) may differ more: a hard gradient stop lands on
// the other side of a pixel centre, or a dash ends on a chord of a different flattening. A wrong
// stop, a lost shadow, a wrong blend or text one pixel off changes hundreds of pixels or more.
constexpr PixelTolerance kTolerance{24, 64, 0.6};

using Scene = std::function<void(Canvas&)>;

// One picture to compare. The name becomes part of the test's name and labels the pictures of a
// failure, so it must be unique within its group and hold only letters, digits and underscores.
struct SceneCase {
  std::string name;
  Scene scene;
  Scene reference = nullptr;  // what the cairo canvas draws instead, when set
};

// googletest prints a parameter through this operator; without it, the test listing and failures
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SceneCase& c) {
  return out << c.name;
}

// ---- what scenes are made of ----

// A backdrop of four translucent colour blocks, so every compositing mode has something to act on.
void backdrop(Canvas& c) {
  const char* colors[] = {"rgba(230, 60, 40, 0.9)", "rgba(40, 160, 230, 0.8)", "rgba(250, 210, 40, 1)",
                          "rgba(120, 60, 200, 0.6)"};
  // Column i % 2 and row i / 2 tile the surface exactly: block 3 starts at (48, 48). The alphas
  // differ from block to block, so a blend meets both opaque and translucent pixels.
  for (int i = 0; i < 4; ++i) {
    c.setFillStyle(colors[i]);
    c.fillRect((i % 2) * 48, (i / 2) * 48, 48, 48);
  }
}

// Steps of 4/5 pi (144 degrees) join every second corner, so the outline crosses itself and winds
// twice around the middle. A fill therefore also shows how overlapping windings are treated.
void starPath(Canvas& c) {
  c.beginPath();
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + i * 4 * kPi / 5;
    const double x = 48 + 36 * std::cos(a), y = 50 + 36 * std::sin(a);
    i == 0 ? c.moveTo(x, y) : c.lineTo(x, y);
  }
  c.closePath();
}

// An open path of a cubic followed by a quadratic, which starts where the cubic ended, at (70.3,
// 60). Stroking it tests both kinds of flattening and the join between them.
void curvePath(Canvas& c) {
  c.beginPath();
  c.moveTo(10.5, 80);
  c.bezierCurveTo(20, 5, 60, 5, 70.3, 60);
  c.quadraticCurveTo(85, 90, 88, 20);
}

// The draw calls that callScenes combines with each mode and setup. A call sets just the state it
// needs and draws no backdrop, since the caller has already done that. Its name matters beyond the
// label: callScenes treats names that begin with "ClearRect" differently.
const std::vector<std::pair<std::string, Scene>>& drawCalls() {
  static const std::vector<std::pair<std::string, Scene>> calls = {
      {"Fill",
       [](Canvas& c) {
         starPath(c);
         c.setFillStyle("#2fd07a");
         c.fill();
       }},
      {"Stroke",
       [](Canvas& c) {
         starPath(c);
         c.setStrokeStyle("rgba(20, 30, 240, 0.8)");
         c.setLineWidth(5);
         c.stroke();
       }},
      {"FillRect",
       [](Canvas& c) {
         c.setFillStyle("rgba(250, 250, 250, 0.85)");
         // The sides fall at x 20.3 and 70.8 and at y 14.6 and 54.8, so all four cut through
         // pixels and need partial coverage.
         c.fillRect(20.3, 14.6, 50.5, 40.2);
       }},
      {"StrokeRect",
       [](Canvas& c) {
         c.setStrokeStyle("#ff3090");
         c.setLineWidth(4.5);
         c.strokeRect(18.2, 22.7, 55, 47.5);
       }},
      {"ClearRect", [](Canvas& c) { c.clearRect(30.4, 25.5, 40, 30.3); }},
      // Over the whole surface, an opaque fill and a clear replace every pixel at once.
      {"FillRectWholeSurface",
       [](Canvas& c) {
         c.setFillStyle("#2050a0");
         // Reaches from -3.5 to 98.5 across and from -2 to 96 down, so it covers the surface with
         // its bottom side exactly on the edge. Under the rotating setup the same call no longer
         // covers everything and must not be taken for a full replacement.
         c.fillRect(-3.5, -2, kSize + 6, kSize + 2);
       }},
      {"ClearRectWholeSurface", [](Canvas& c) { c.clearRect(0, 0, kSize, kSize); }},
      {"Disc",
       [](Canvas& c) {
         c.beginPath();
         c.arc(50, 46, 30.5, 0, 2 * kPi);
         c.setFillStyle("#f0f0ff");
         c.fill();
       }},
      {"ArcStroke",
       [](Canvas& c) {
         c.beginPath();
         c.arc(48, 48, 30, 0.4, 3.9);
         c.setLineCap(LineCap::Round);
         c.setLineWidth(7);
         c.setStrokeStyle("rgba(10, 250, 200, 0.9)");
         c.stroke();
       }},
      {"ArcStrokeButtAnticlockwise",
       [](Canvas& c) {
         c.beginPath();
         // Anticlockwise from 2.0 to 0.3 sweeps 1.7 radians. Ignoring the flag would draw the
         // other part of the circle, about 4.58 radians.
         c.arc(48, 40, 34, 2.0, 0.3, true);
         c.setLineCap(LineCap::Butt);
         c.setLineWidth(9);
         c.setStrokeStyle("rgba(250, 200, 40, 0.95)");
         c.stroke();
       }},
      {"Ring",
       [](Canvas& c) {
         c.beginPath();
         c.arc(47, 49, 27, 0, 2 * kPi);
         c.setLineWidth(6);
         c.setStrokeStyle("rgba(255, 240, 200, 0.85)");
         c.stroke();
       }},
      {"Segments",
       [](Canvas& c) {
         c.beginPath();
         // Three separate segments in one path: the last moveTo begins the third, which the next
         // statement finishes. None share a point, so there are caps but no joins.
         c.moveTo(14, 20), c.lineTo(80, 28), c.moveTo(30, 80), c.lineTo(44, 16), c.moveTo(60, 50);
         c.lineTo(84, 84);
         c.setLineCap(LineCap::Square);
         c.setLineWidth(6);
         c.setStrokeStyle("#fff0c0");
         c.stroke();
       }},
      {"Ellipse",
       [](Canvas& c) {
         c.beginPath();
         c.ellipse(48, 48, 38, 16, 0.6, 0, 2 * kPi);
         c.setFillStyle("rgba(255, 120, 20, 0.8)");
         c.fill();
       }},
      {"Curves",
       [](Canvas& c) {
         curvePath(c);
         c.setLineWidth(3.5);
         c.setStrokeStyle("#101010");
         c.stroke();
       }},
      {"FillText",
       [](Canvas& c) {
         c.setFont("700 22px Inter, system-ui, sans-serif");
         c.setFillStyle("#ffffff");
         c.fillText("Orbit 42", 6, 56);
       }},
      {"StrokeText",
       [](Canvas& c) {
         c.setFont("700 26px Inter, system-ui, sans-serif");
         c.setLineWidth(1.5);
         c.setStrokeStyle("#0a0a40");
         c.strokeText("Gx7", 14, 60);
       }},
      {"DrawSurfaceSmooth",
       [](Canvas& c) {
         // Made by the canvas under test, so each backend draws an image of its own kind. The
         // lower right 12x8 pixels stay unpainted, which makes the smoothing blend colour with
         // transparency as well as colour with colour.
         auto s = c.createSurface(24, 16);
         s->canvas().setFillStyle("#e04030");
         s->canvas().fillRect(0, 0, 12, 16);
         s->canvas().setFillStyle("rgba(40, 220, 90, 0.7)");
         s->canvas().fillRect(12, 0, 12, 8);
         c.drawSurface(*s, 10.5, 20.25, 70, 50);
       }},
      // At its own size but half a pixel over, the image is still smoothed.
      {"DrawSurfaceOffset",
       [](Canvas& c) {
         auto s = c.createSurface(40, 30);
         // 13 columns by 10 rows of 3-pixel cells. As a row holds an odd number of cells, cell 13
         // below cell 0 gets the other colour and the result is a checkerboard. It is 39 pixels
         // wide, so the last column of the 40-pixel surface stays empty.
         for (int cell = 0; cell < 130; ++cell) {
           s->canvas().setFillStyle(cell % 2 ? "#e04030" : "rgba(40, 220, 90, 0.7)");
           s->canvas().fillRect(3 * (cell % 13), 3 * (cell / 13), 3, 3);
         }
         c.drawSurface(*s, 30.5, 20.5);
       }},
      {"DrawSurfaceNearest",
       [](Canvas& c) {
         auto s = c.createSurface(12, 8);
         s->canvas().setFillStyle("#30a0f0");
         s->canvas().fillRect(0, 0, 6, 4);
         s->canvas().setFillStyle("#ffffff");
         s->canvas().fillRect(6, 4, 6, 4);
         // Scaling 12x8 to 72x64 turns each source pixel into a block of 6 by 8. With smoothing
         // off the blocks must keep hard edges.
         c.setImageSmoothingEnabled(false);
         c.drawSurface(*s, 8, 12, 72, 64);
       }},
  };
  return calls;
}

// Builds every combination of draw call, compositing mode and setup, apart from the shadowed
// Saturation scenes skipped below. The scenes are only closures here; nothing is drawn until a
// test passes one a canvas.
std::vector<SceneCase> callScenes() {
  const std::pair<std::string, CompositeOperation> modes[] = {{"SourceOver", CompositeOperation::SourceOver},
                                                              {"Lighter", CompositeOperation::Lighter},
                                                              {"Copy", CompositeOperation::Copy},
                                                              {"Saturation", CompositeOperation::Saturation}};
  const std::pair<std::string, std::function<void(Canvas&)>> setups[] = {
      {"Plain", [](Canvas&) {}},
      {"Shadow",
       [](Canvas& c) {
         c.setShadowColor("rgba(0, 255, 80, 0.9)");
         c.setShadowBlur(10);
       }},
      {"TransformedHalfAlpha",
       [](Canvas& c) {
         // Moving the centre to the origin and back keeps (48, 48) in place, so the shape stays on
         // the surface. The unequal scales turn circles into ellipses, so shortcuts for true
         // circles no longer fit.
         c.translate(48, 48);
         c.rotate(0.35);
         c.scale(1.1, 0.85);
         c.translate(-48, -48);
         c.setGlobalAlpha(0.55);
       }},
  };
  std::vector<SceneCase> cases;
  for (const auto& [callName, call] : drawCalls()) {
    for (const auto& [modeName, mode] : modes) {
      for (const auto& [setupName, setup] : setups) {
        SceneCase scene{callName + "_" + modeName + "_" + setupName,
                        [call = call, mode = mode, setup = setup](Canvas& c) {
                          // The backdrop comes before the setup and the mode, so it is drawn
                          // plain. Swapped, it would itself be transformed, shadowed or blended,
                          // and the scene would no longer test the call alone.
                          backdrop(c);
                          setup(c);
                          c.setGlobalCompositeOperation(mode);
                          call(c);
                        }};
        // Clearing is left to the ordinary scene: on an empty layer it would leave nothing to
        // blend, and the reference would show no clearing at all. The prefix also takes in the
        // whole-surface clear, and both keep their shadow setup.
        if (mode == CompositeOperation::Saturation && !callName.starts_with("ClearRect")) {
          // Cairo's saturation blend goes wrong wherever it composites through a mask (pixman
          // changes even pixels the mask leaves out), i.e. at every anti-aliased edge, in text
          // and in shadows. Drawing the shape alone on a layer and blending that layer whole
          // avoids the mask; a shadow cannot be drawn apart from its shape, so those are left out.
          if (setupName == "Shadow") continue;
          scene.reference = [call = call, setup = setup](Canvas& c) {
            backdrop(c);
            auto layer = c.createSurface(kSize, kSize);
            // The setup goes to the layer alone. The final drawSurface then runs without transform
            // and at full alpha, so that neither is applied twice.
            setup(layer->canvas());
            call(layer->canvas());
            c.setGlobalCompositeOperation(CompositeOperation::Saturation);
            c.drawSurface(*layer, 0, 0);
          };
        }
        cases.push_back(std::move(scene));
      }
    }
  }
  return cases;
}

// Two stops share the offset 0.35, which makes a hard change from blue to yellow there; their
// order decides which colour lies on which side. The last stop is fully transparent, so alpha is
// interpolated along with colour.
Gradient withStops(Gradient g) {
  g.addColorStop(0, "#ff2050");
  g.addColorStop(0.35, "rgba(40, 200, 255, 0.8)");
  g.addColorStop(0.35, "#ffe030");
  g.addColorStop(1, "rgba(20, 10, 90, 0)");
  return g;
}

std::vector<SceneCase> gradientScenes() {
  // The radial cases differ in how their circles lie. In Radial the centres are about 18 apart and
  // 18 + 6 < 44, so the first circle is inside the second. In RadialOutside they are about 47
  // apart, more than 10 + 25, so the circles are separate and the colours form a cone.
  const std::pair<std::string, Gradient> gradients[] = {
      {"Linear", withStops(Gradient::linear(10, 20, 80, 70))},
      {"Radial", withStops(Gradient::radial(40, 40, 6, 55, 50, 44))},
      {"RadialOutside", withStops(Gradient::radial(20, 30, 10, 60, 55, 25))},
      {"Concentric", withStops(Gradient::radial(48, 48, 8, 48, 48, 40))},
      {"Conic", withStops(Gradient::conic(0.7, 46, 50))},
  };
  std::vector<SceneCase> cases;
  for (const auto& [name, gradient] : gradients) {
    // Painted straight onto the empty surface, so the gradient's own alpha ends up in the compared
    // pixels.
    cases.push_back({"Gradient" + name, [g = gradient](Canvas& c) {
                       c.setFillStyle(g);
                       c.fillRect(0, 0, kSize, kSize);
                     }});
    cases.push_back({"Gradient" + name + "HalfAlphaTransformed", [g = gradient](Canvas& c) {
                       // Alpha 0.5 multiplies the alpha of the stops, and the gradient is turned
                       // and stretched together with the star it fills.
                       c.setGlobalAlpha(0.5);
                       c.translate(50, 40);
                       c.rotate(-0.5);
                       c.scale(1.2, 0.8);
                       c.translate(-50, -40);
                       c.setFillStyle(g);
                       starPath(c);
                       c.fill();
                     }});
    cases.push_back({"Gradient" + name + "Stroke", [g = gradient](Canvas& c) {
                       c.setStrokeStyle(g);
                       c.setLineWidth(9);
                       curvePath(c);
                       c.stroke();
                     }});
  }
  // A soft sky over an opaque ground goes to the coarse backdrop, whose texture is made while the
  // frame is drawn; the shapes over it must still find their own edges.
  cases.push_back({"SkyUnderShapes", [](Canvas& c) {
                     c.setFillStyle("#0b1020");
                     c.fillRect(0, 0, kSize, kSize);
                     Gradient sky = Gradient::radial(48, 48, 0, 48, 48, 90);
                     sky.addColorStop(0, "rgba(60, 90, 160, 0.15)");
                     sky.addColorStop(1, "rgba(60, 90, 160, 0)");
                     c.setFillStyle(sky);
                     c.fillRect(0, 0, kSize, kSize);
                     c.setStrokeStyle("#f0e0a0");
                     c.setLineWidth(3);
                     starPath(c);
                     c.stroke();
                   }});
  return cases;
}

std::vector<SceneCase> lineScenes() {
  const std::pair<std::string, LineCap> caps[] = {
      {"Butt", LineCap::Butt}, {"Round", LineCap::Round}, {"Square", LineCap::Square}};
  const std::pair<std::string, LineJoin> joins[] = {
      {"Miter", LineJoin::Miter}, {"RoundJoin", LineJoin::Round}, {"Bevel", LineJoin::Bevel}};
  std::vector<SceneCase> cases;
  for (const auto& [capName, cap] : caps)
    for (const auto& [joinName, join] : joins)
      cases.push_back({"Line" + capName + joinName, [cap = cap, join = join](Canvas& c) {
                         c.setLineCap(cap);
                         c.setLineJoin(join);
                         c.setLineWidth(9);
                         c.setStrokeStyle("#20e0a0");
                         c.beginPath();
                         // A zigzag with sharp corners, to tell the joins apart. The one at (30,
                         // 16) opens to about 36 degrees, so with a half width of 4.5 its miter
                         // runs 4.5 / sin(18), over 14 pixels, beyond the point and still stays on
                         // the surface.
                         c.moveTo(14, 80);
                         c.lineTo(30, 16);
                         c.lineTo(52, 70);
                         c.lineTo(80, 30.5);
                         c.lineTo(86, 84);
                         c.stroke();
                       }});
  cases.push_back({"DashedPolyline", [](Canvas& c) {
                     // The pattern repeats every 12 + 5 + 3 + 5 = 25 units. The offset of 4 starts
                     // inside the first dash, leaving 8 of it. Round caps add 2 at each end, which
                     // narrows a gap of 5 to 1.
                     c.setLineDash({12, 5, 3, 5});
                     c.setLineDashOffset(4);
                     c.setLineWidth(4);
                     c.setLineCap(LineCap::Round);
                     c.setStrokeStyle("#f0f0f0");
                     c.beginPath();
                     c.moveTo(8, 20);
                     c.lineTo(88, 24);
                     c.lineTo(40, 80);
                     c.stroke();
                   }});
  cases.push_back({"DashedCircle", [](Canvas& c) {
                     // The circumference is about 213.6 and the pattern 15 long, so after 14
                     // repeats some 3.6 units remain. The last dash is cut short where the circle
                     // meets its start.
                     c.setLineDash({9, 6});
                     c.setLineWidth(5);
                     c.setStrokeStyle("#ff8040");
                     c.beginPath();
                     c.arc(48, 48, 34, 0, 2 * kPi);
                     c.stroke();
                   }});
  cases.push_back({"ThinLines", [](Canvas& c) {
                     c.setStrokeStyle("#ffffff");
                     for (int i = 0; i < 8; ++i) {
                       // Widths run from 0.3 to 2.75, below and above one pixel. The lines lean
                       // slightly, so each drifts across pixel columns and its coverage changes
                       // along the way.
                       c.setLineWidth(0.3 + i * 0.35);
                       c.beginPath();
                       c.moveTo(6 + i * 11, 6);
                       c.lineTo(12 + i * 10.3, 90);
                       c.stroke();
                     }
                   }});
  // A line drawing of separate straight strokes in an opaque colour (square and butt caps, every
  // direction, hairlines, crossings) under a rotation and a uniform scale.
  for (const auto& [capName, cap] : {std::pair{"Square", LineCap::Square}, std::pair{"Butt", LineCap::Butt}})
    cases.push_back({std::string("SeparateSegments") + capName, [cap = cap](Canvas& c) {
                       c.translate(48, 48);
                       c.rotate(0.23);
                       c.scale(1.15, 1.15);
                       c.translate(-48, -48);
                       c.setLineCap(cap);
                       c.setStrokeStyle("#f4e8c8");
                       c.beginPath();
                       for (int i = 0; i < 10; ++i) {
                         // Turns each segment 18 degrees further than the one before, over a half
                         // turn, and alternates the start between x 30 and x 46.
                         const double a = i * kPi / 10, x = 30 + 16 * (i % 2), y = 12 + 8 * i;
                         c.moveTo(x, y);
                         c.lineTo(x + 14 * std::cos(a), y + 14 * std::sin(a));
                       }
                       c.moveTo(60, 20), c.lineTo(86, 20), c.moveTo(73, 8), c.lineTo(73, 34);
                       c.moveTo(58, 50), c.lineTo(84.5, 82.25), c.moveTo(84.5, 50), c.lineTo(58, 82.25);
                       c.setLineWidth(4.5);
                       c.stroke();
                       c.beginPath();
                       c.moveTo(8, 88), c.lineTo(40, 70.5), c.moveTo(10, 60), c.lineTo(10.5, 90);
                       c.setLineWidth(0.7);
                       c.stroke();
                     }});
  cases.push_back({"WideRing", [](Canvas& c) {
                     c.setStrokeStyle("rgba(90, 214, 255, 0.5)");
                     // With radius 30 and width 22 the band runs from 19 to 41. At half alpha any
                     // part painted twice, such as the seam where the circle closes, would show up
                     // darker or brighter.
                     c.setLineWidth(22);
                     c.beginPath();
                     c.arc(48, 48, 30, 0, 2 * kPi);
                     c.stroke();
                   }});
  cases.push_back({"OverlappingStroke", [](Canvas& c) {
                     // Both diagonals belong to one stroke, which paints their union once. The
                     // crossing at (48, 48) must keep alpha 0.5; drawing the lines one after the
                     // other would give 0.75 there.
                     c.setStrokeStyle("rgba(255, 60, 60, 0.5)");
                     c.setLineWidth(14);
                     c.beginPath();
                     c.moveTo(10, 10);
                     c.lineTo(86, 86);
                     c.moveTo(86, 10);
                     c.lineTo(10, 86);
                     c.stroke();
                   }});
  return cases;
}

std::vector<SceneCase> textScenes() {
  const std::pair<std::string, TextAlign> aligns[] = {
      {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
  const std::pair<std::string, TextBaseline> baselines[] = {
      {"Top", TextBaseline::Top}, {"Middle", TextBaseline::Middle}, {"Alphabetic", TextBaseline::Alphabetic}};
  std::vector<SceneCase> cases;
  for (const auto& [alignName, align] : aligns)
    for (const auto& [baselineName, baseline] : baselines)
      cases.push_back({"Text" + alignName + baselineName, [align = align, baseline = baseline](Canvas& c) {
                         c.setFont("600 17px Inter, system-ui, sans-serif");
                         c.setTextAlign(align);
                         c.setTextBaseline(baseline);
                         c.setFillStyle("#fafafa");
                         // All nine combinations use the same anchor in the middle of the surface,
                         // so only alignment and baseline move the text.
                         c.fillText("Heat x3", 48, 48);
                       }});
  cases.push_back({"TextMaxWidth", [](Canvas& c) {
                     c.setFont("700 20px Inter, system-ui, sans-serif");
                     c.setFillStyle("#ffd040");
                     // The last argument caps the width at 80; text that is wider gets squeezed to
                     // fit rather than cut off.
                     c.fillText("SQUEEZED WIDE", 4, 50, 80);
                   }});
  cases.push_back({"TextLetterSpacing", [](Canvas& c) {
                     c.setFont("500 15px Inter, system-ui, sans-serif");
                     c.setLetterSpacing(3.5);
                     c.setFillStyle("#a0f0ff");
                     c.fillText("SPACED", 6, 40);
                   }});
  cases.push_back({"TextBlankInCopyMode", [](Canvas& c) {
                     backdrop(c);
                     c.setGlobalCompositeOperation(CompositeOperation::Copy);
                     // Spaces leave no ink, yet Copy also acts where the source is empty. The
                     // backends must agree on what becomes of the backdrop.
                     c.fillText("   ", 10, 50);
                   }});
  cases.push_back({"TextGradient", [](Canvas& c) {
                     c.setFont("800 30px Inter, system-ui, sans-serif");
                     c.setFillStyle(withStops(Gradient::linear(0, 30, 96, 60)));
                     c.fillText("Zap", 10, 62);
                   }});
  return cases;
}

// ---- the comparison ----

class GlCanvasConformanceTest : public testing::TestWithParam<SceneCase> {
 protected:
  // One context serves a whole suite. googletest treats each instantiation below as a suite of its
  // own, so the context is made and released once per group, and also for the plain TEST_F.
  static void SetUpTestSuite() { context_ = EglHeadlessContext::create(16, 16, reason_); }
  static void TearDownTestSuite() { context_.reset(); }

  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no GlSurface is built without a
    // context. Machines without one report skipped tests, not failures.
    if (!context_) GTEST_SKIP() << "no headless OpenGL ES 3.0 context: " << reason_;
  }

  static std::unique_ptr<EglHeadlessContext> context_;
  static std::string reason_;
};

std::unique_ptr<EglHeadlessContext> GlCanvasConformanceTest::context_;
std::string GlCanvasConformanceTest::reason_;

TEST_P(GlCanvasConformanceTest, MatchesTheCairoReference) {
  // Each test gets new surfaces, so nothing carries over from the previous scene. The scene runs
  // once per backend and therefore must not depend on state kept between its runs.
  CairoSurface reference(kSize, kSize);
  GlSurface gl(kSize, kSize);
  (GetParam().reference ? GetParam().reference : GetParam().scene)(reference.canvas());
  GetParam().scene(gl.canvas());
  const PixelBlock expected = reference.readPixels(0, 0, kSize, kSize);
  const PixelBlock actual = gl.readPixels(0, 0, kSize, kSize);
  const PixelComparison comparison = comparePixels(expected, actual, kTolerance);
  // The pictures are written only on a mismatch, so a passing run leaves no files.
  if (!comparison.matches) {
    ADD_FAILURE() << GetParam().name << ": " << comparison.describe() << "\n"
                  << writeComparisonImages(
                         std::filesystem::path(PODEM_BINARY_DIR) / "tests/engine/gl/conformance",
                         GetParam().name, expected, actual);
  }
}

// Glows of circles from a speck under a wide blur to a disc under a narrow one, and a ring whose
// blur reaches across its hole.
std::vector<SceneCase> shadowScenes() {
  struct Glow {
    // A width of 0 means a filled disc; anything above it strokes a ring of that width.
    double x, y, radius, width, blur, alpha;
  };
  // The ring at (70, 70) has a hole of radius 14 - 1.5 = 12.5, small against its blur of 30. The
  // last disc reaches x = 126, so both it and its glow are cut by the surface's edge.
  const Glow glows[] = {{20, 20, 1.5, 0, 24, 1},  {70, 22, 6, 0, 8, 0.8},   {24, 70, 16, 0, 3, 1},
                        {70, 70, 14, 3, 30, 0.7}, {48, 46, 4, 1.5, 5, 0.9}, {86, 48, 40, 0, 12, 0.5}};
  std::vector<SceneCase> cases;
  for (const auto& [modeName, mode] : {std::pair{"SourceOver", CompositeOperation::SourceOver},
                                       std::pair{"Lighter", CompositeOperation::Lighter}})
    cases.push_back({std::string("GlowingCircles_") + modeName, [glows, mode = mode](Canvas& c) {
                       backdrop(c);
                       c.setGlobalCompositeOperation(mode);
                       c.setShadowColor("rgba(120, 220, 255, 0.9)");
                       for (const Glow& g : glows) {
                         // Set anew for each glow, because canvas state persists and the alpha and
                         // blur of the previous glow would otherwise stay in force.
                         c.setGlobalAlpha(g.alpha);
                         c.setShadowBlur(g.blur);
                         c.beginPath();
                         c.arc(g.x, g.y, g.radius, 0, 2 * kPi);
                         if (g.width > 0) {
                           c.setLineWidth(g.width);
                           c.setStrokeStyle("#e8f4ff");
                           c.stroke();
                         } else {
                           c.setFillStyle("#fff4e0");
                           c.fill();
                         }
                       }
                     }});
  return cases;
}

std::string sceneName(const testing::TestParamInfo<SceneCase>& info) {
  return info.param.name;
}

// The generators run while googletest registers its tests, before SetUpTestSuite has made a
// context. Building a scene must therefore not touch GL; only running it may.
INSTANTIATE_TEST_SUITE_P(DrawCalls, GlCanvasConformanceTest, testing::ValuesIn(callScenes()), sceneName);
INSTANTIATE_TEST_SUITE_P(Gradients, GlCanvasConformanceTest, testing::ValuesIn(gradientScenes()), sceneName);
INSTANTIATE_TEST_SUITE_P(Lines, GlCanvasConformanceTest, testing::ValuesIn(lineScenes()), sceneName);
INSTANTIATE_TEST_SUITE_P(Text, GlCanvasConformanceTest, testing::ValuesIn(textScenes()), sceneName);
INSTANTIATE_TEST_SUITE_P(Shadows, GlCanvasConformanceTest, testing::ValuesIn(shadowScenes()), sceneName);

// Consecutive glows of one colour queue the same kind of draw into the shadow atlas, with each
// one's blur queued between them: every glow must keep to its own place there and match the
// reference as it does when drawn alone. A frame-sized scene, so its tolerance is the frames' one.
TEST_F(GlCanvasConformanceTest, ManyShadowsInOneFrameKeepApart) {
  constexpr int kWide = 360;
  // Captures nothing, which works only while kWide is a compile-time constant.
  const Scene scene = [](Canvas& c) {
    c.setFillStyle("#101828");
    c.fillRect(0, 0, kWide, kWide);
    c.setShadowColor("#ffc060");
    c.setFillStyle("#fff0d0");
    c.setStrokeStyle("#fff0d0");
    c.setFont("700 34px Inter, system-ui, sans-serif");
    c.setLineWidth(4);
    for (int i = 0; i < 12; ++i) {
      c.setShadowBlur(6.0 + 9.0 * i);
      // Four columns 90 apart and three rows 120 apart: i = 6 lands at (225, 170). The rows hold
      // text, rings and rectangles, and the blur grows from 6 to 105 across them, so neighbours
      // differ in the room their glows take.
      const double x = 45 + (i % 4) * 90, y = 50 + (i / 4) * 120;
      if (i / 4 == 0) {
        c.fillText("GO", x - 25, y + 12);
      } else if (i / 4 == 1) {
        c.beginPath();
        c.arc(x, y, 24, 0, 2 * kPi);
        c.stroke();
      } else {
        c.fillRect(x - 18, y - 10, 36, 20);
      }
    }
  };
  CairoSurface reference(kWide, kWide);
  GlSurface gl(kWide, kWide);
  scene(reference.canvas());
  scene(gl.canvas());
  const PixelBlock expected = reference.readPixels(0, 0, kWide, kWide);
  const PixelBlock actual = gl.readPixels(0, 0, kWide, kWide);
  // Allows 360 * 360 / 1000 = 129 pixels to differ strongly, about 0.1 % of the picture, which is
  // a smaller share than the small scenes get.
  const PixelComparison comparison = comparePixels(expected, actual, {24, kWide * kWide / 1000, 1.0});
  // The streamed part is evaluated only when the expectation fails, so here too a passing run
  // writes no pictures.
  EXPECT_TRUE(comparison.matches) << comparison.describe() << "\n"
                                  << writeComparisonImages(std::filesystem::path(PODEM_BINARY_DIR) /
                                                               "tests/engine/gl/conformance",
                                                           "ManyShadowsInOneFrame", expected, actual);
}

}  // namespace
}  // namespace podem
