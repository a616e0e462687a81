// Behaviour of the GL canvas beyond pixel conformance: sizes and limits, failures that must let a
// caller fall back to cairo, the texture a presenter reads, and the ordering of drawing between
// surfaces that sample each other.
#include "engine/gl/gl_canvas.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cairo/cairo_surface.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/gl_surface.h"
#include "tests/engine/gl/pixel_comparison.h"

namespace podem {
namespace {

using Rgba = std::array<int, 4>;

class GlCanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    context = EglHeadlessContext::create(16, 16, reason);
    if (!context) GTEST_SKIP() << "no headless OpenGL ES 3.0 context: " << reason;
  }

  static Rgba pixel(Surface& surface, int x, int y) {
    const auto p = surface.readPixels(x, y, 1, 1).at(0, 0);
    return {p[0], p[1], p[2], p[3]};
  }

  // Draws a picture on two surfaces, letting the canvas take its shortcuts on the first and keeping
  // it from them on the second (`plain`), and compares the two.
  static PixelComparison compareShortcut(int width, int height,
                                         const std::function<void(Canvas&, bool)>& draw,
                                         const PixelTolerance& tolerance) {
    GlSurface shortcut(width, height), plain(width, height);
    draw(shortcut.canvas(), false);
    draw(plain.canvas(), true);
    return comparePixels(plain.readPixels(0, 0, width, height), shortcut.readPixels(0, 0, width, height),
                         tolerance);
  }

  std::unique_ptr<EglHeadlessContext> context;
};

TEST_F(GlCanvasTest, SurfaceBeyondTheTextureLimitFailsWithAClearError) {
  GLint limit = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  try {
    GlSurface surface(limit + 1, 8);
    FAIL() << "a surface beyond the limit was made";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("texture limit"), std::string::npos) << error.what();
  }
}

TEST_F(GlCanvasTest, WithoutACurrentContextConstructionFailsWithAClearError) {
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLContext current = eglGetCurrentContext();
  ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
  EXPECT_THROW(GlSurface(10, 10), std::runtime_error);
  ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, current));
}

TEST_F(GlCanvasTest, ProgramThatDoesNotCompileFailsWithTheDriversLog) {
  try {
    GlProgram program("test", "#version 300 es\nvoid main() { gl_Position = undeclared; }",
                      "#version 300 es\n");
    FAIL() << "a broken program was built";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("does not compile"), std::string::npos) << error.what();
  }
}

TEST_F(GlCanvasTest, SmallestAndLargeSurfacesDraw) {
  GlSurface tiny(1, 1);
  tiny.canvas().setFillStyle("#40a0ff");
  tiny.canvas().fillRect(0, 0, 1, 1);
  EXPECT_EQ(pixel(tiny, 0, 0), (Rgba{64, 160, 255, 255}));

  GlSurface large(8192, 8192);
  Canvas& c = large.canvas();
  c.setShadowColor("#000000");
  c.setShadowBlur(30);
  c.setFillStyle("#ff0000");
  c.fillRect(8000, 8100, 100, 50);
  c.fillRect(-50, 10, 60, 60);
  EXPECT_EQ(pixel(large, 8050, 8120), (Rgba{255, 0, 0, 255}));
  EXPECT_GT(pixel(large, 8050, 8165)[3], 0);  // the shadow below the box
  EXPECT_EQ(pixel(large, 100, 8000)[3], 0);
}

// Blurs and line widths far beyond any surface still finish, drawing what a canvas would.
TEST_F(GlCanvasTest, EnormousBlursAndLineWidthsAreBounded) {
  GlSurface surface(64, 48);
  Canvas& c = surface.canvas();
  c.setShadowColor("rgba(0, 0, 255, 1)");
  for (double blur : {1e3, 1e7, 1e12}) {
    c.setShadowBlur(blur);
    c.setFillStyle("#ffffff");
    c.fillRect(10, 10, 20, 20);
    c.setFont("700 900px sans-serif");
    c.fillText("W", 0, 40);
  }
  c.setShadowBlur(0);
  c.setLineWidth(1e9);
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  c.setStrokeStyle("#00ff00");
  c.beginPath();
  c.moveTo(10, 10);
  c.lineTo(50, 30);
  c.lineTo(20, 40);
  c.stroke();
  c.beginPath();
  c.arc(30, 20, 5, 0, 1);
  c.stroke();
  EXPECT_EQ(pixel(surface, 0, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(pixel(surface, 63, 47), (Rgba{0, 255, 0, 255}));
}

TEST_F(GlCanvasTest, ReadsBackUnpremultipliedTopRowFirst) {
  GlSurface surface(4, 4);
  surface.canvas().setFillStyle("rgba(200, 100, 50, 0.5)");
  surface.canvas().fillRect(0, 0, 4, 2);
  const PixelBlock block = surface.readPixels(-1, 1, 10, 2);
  ASSERT_EQ(block.width, 4);
  ASSERT_EQ(block.height, 2);
  const auto top = block.at(0, 0);
  EXPECT_NEAR(top[0], 200, 2);
  EXPECT_NEAR(top[1], 100, 2);
  EXPECT_NEAR(top[2], 50, 2);
  EXPECT_NEAR(top[3], 128, 1);
  EXPECT_EQ(block.at(3, 1)[3], 0);
}

// A presenter samples the texture directly: premultiplied, the picture's top row in row 0.
TEST_F(GlCanvasTest, TextureHoldsThePictureForAPresenter) {
  GlSurface surface(8, 8);
  surface.canvas().setFillStyle("rgba(255, 0, 0, 0.5)");
  surface.canvas().fillRect(0, 0, 8, 1);
  surface.finish();
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.texture(), 0);
  std::array<std::uint8_t, 8> rows{};
  glReadPixels(0, 0, 1, 2, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glDeleteFramebuffers(1, &framebuffer);
  EXPECT_NEAR(rows[0], 128, 1);  // red, premultiplied
  EXPECT_NEAR(rows[3], 128, 1);
  EXPECT_EQ(rows[7], 0);  // the second row is empty
}

// Drawing a surface takes its pixels as they are at that moment, even though the GPU draws later.
TEST_F(GlCanvasTest, DrawnSurfaceKeepsThePixelsOfTheMomentItWasDrawn) {
  GlSurface main(20, 10);
  auto layer = main.canvas().createSurface(10, 10);
  layer->canvas().setFillStyle("#ff0000");
  layer->canvas().fillRect(0, 0, 10, 10);
  main.canvas().drawSurface(*layer, 0, 0);
  layer->canvas().clearRect(0, 0, 10, 10);
  layer->canvas().setFillStyle("#0000ff");
  layer->canvas().fillRect(0, 0, 10, 10);
  main.canvas().drawSurface(*layer, 10, 0);
  EXPECT_EQ(pixel(main, 5, 5), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixel(main, 15, 5), (Rgba{0, 0, 255, 255}));
}

TEST_F(GlCanvasTest, DrawsItsSurfaceOntoItself) {
  GlSurface surface(20, 10);
  surface.canvas().setFillStyle("#00ff00");
  surface.canvas().fillRect(0, 0, 10, 10);
  surface.canvas().drawSurface(surface, 10, 0);
  EXPECT_EQ(pixel(surface, 15, 5), (Rgba{0, 255, 0, 255}));
}

// A sky: an opaque fill, then a wash over everything and a glow fading out at its edge, gentle
// enough for the coarse backdrop, and a bright spot too steep for it. A one-pixel fill after the
// first (in the same colour, so the picture is the same) makes everything draw at full size. The
// size is not a multiple of the backdrop's scale.
TEST_F(GlCanvasTest, SmoothGradientsOverAnOpaqueFillLookAsDrawnAtFullSize) {
  constexpr int kWidth = 403, kHeight = 301;
  const auto radial = [](double x, double y, double r0, double r1,
                         std::initializer_list<std::pair<double, const char*>> stops) {
    Gradient g = Gradient::radial(x, y, r0, x, y, r1);
    for (const auto& [offset, colour] : stops) g.addColorStop(offset, colour);
    return g;
  };
  const auto sky = [&](Canvas& c, bool fullSize) {
    c.setFillStyle("#0b1020");
    c.fillRect(0, 0, kWidth, kHeight);
    if (fullSize) c.fillRect(0, 0, 1, 1);
    for (const Gradient& g :
         {radial(
              180, 140, 10, 300,
              {{0, "rgba(60, 90, 170, 0.4)"}, {0.6, "rgba(10, 15, 30, 0.2)"}, {1, "rgba(3, 5, 12, 0.35)"}}),
          radial(300, 90, 0, 200, {{0, "rgba(240, 150, 80, 0.35)"}, {1, "rgba(240, 150, 80, 0)"}}),
          radial(120, 200, 0, 40, {{0, "rgba(255, 240, 200, 0.8)"}, {1, "rgba(0, 0, 0, 0)"}})}) {
      c.setFillStyle(g);
      c.fillRect(0, 0, kWidth, kHeight);
    }
  };
  const PixelComparison result = compareShortcut(kWidth, kHeight, sky, {2, 0, 0.3});
  EXPECT_TRUE(result.matches) << result.describe();
}

// Orbits as the game draws them: a glow of nested faint bands, a fill and an opaque line about one
// centre, then a ring about another centre crossing them. Drawn one after another, each centre's
// rings are drawn as one band; a one-pixel fill between the rings (in the corner, the same in both
// pictures) makes them draw one by one.
TEST_F(GlCanvasTest, NestedRingsDrawnTogetherLookAsDrawnOneByOne) {
  constexpr int kWidth = 300, kHeight = 240;
  const auto orbits = [&](Canvas& c, bool oneByOne) {
    c.setFillStyle("#0b1020");
    c.fillRect(0, 0, kWidth, kHeight);
    const auto ring = [&](double x, double y, double radius, double width, const char* colour) {
      c.setStrokeStyle(colour);
      c.setLineWidth(width);
      c.beginPath();
      c.arc(x, y, radius, 0, 2 * std::numbers::pi);
      c.stroke();
      if (oneByOne) c.fillRect(0, 0, 1, 1);
    };
    for (double radius : {40.0, 75.5, 103.2}) {
      for (int band = 0; band < 8; ++band)
        ring(150, 120, radius, 30 - 3.3 * band,
             band % 2 ? "rgba(60, 160, 220, 0.03)" : "rgba(90, 140, 255, 0.05)");
      ring(150, 120, radius, 6, "rgba(120, 220, 255, 0.3)");
      ring(150, 120, radius, 1.5, "#f0f4ff");
    }
    ring(170.5, 100.25, 60, 9, "rgba(255, 120, 60, 0.6)");
  };
  const PixelComparison result = compareShortcut(kWidth, kHeight, orbits, {3, 0, 0.25});
  EXPECT_TRUE(result.matches) << result.describe();
}

TEST_F(GlCanvasTest, DrawsOnlySurfacesOfItsOwnBackend) {
  GlSurface surface(10, 10);
  CairoSurface other(10, 10);
  EXPECT_THROW(surface.canvas().drawSurface(other, 0, 0), std::invalid_argument);
}

TEST_F(GlCanvasTest, ResizingClearsThePixelsAndTheState) {
  GlSurface surface(10, 10);
  Canvas& c = surface.canvas();
  c.setFillStyle("#ff00ff");
  c.translate(3, 3);
  c.fillRect(0, 0, 4, 4);
  for (int size : {10, 12}) {
    surface.setSize(size, size);
    EXPECT_EQ(pixel(surface, 5, 5)[3], 0);
    EXPECT_EQ(c.state().transform, AffineTransform{});
    EXPECT_EQ(std::get<CssColor>(c.state().fillStyle), (CssColor{0, 0, 0, 1}));
  }
  EXPECT_EQ(surface.width(), 12);
}

}  // namespace
}  // namespace podem
