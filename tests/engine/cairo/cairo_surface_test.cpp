// The cairo surface: sizing, read-back and the pixel words handed to the presenter.
#include "engine/cairo/cairo_surface.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/canvas.h"

namespace podem {
namespace {

// Checks a surface through its own size, read-back and raw pixel memory, drawing on it only
// through the canvas it owns. Each test builds its own surface, so no state passes between them.
TEST(CairoSurfaceTest, StartsTransparentWithTheRequestedSize) {
  CairoSurface surface(30, 20);
  EXPECT_EQ(surface.width(), 30);
  EXPECT_EQ(surface.height(), 20);
  const auto block = surface.readPixels(0, 0, 30, 20);
  for (auto byte : block.rgba) ASSERT_EQ(byte, 0);
}

TEST(CairoSurfaceTest, SetSizeClearsPixelsAndResetsTheContext) {
  CairoSurface surface(10, 10);
  Canvas& canvas = surface.canvas();
  canvas.setFillStyle("#ffffff");
  canvas.fillRect(0, 0, 10, 10);
  canvas.translate(3, 3);
  canvas.save();
  // The size is unchanged on purpose: setting it must still wipe the pixels and reset the drawing
  // state.
  surface.setSize(10, 10);
  EXPECT_EQ(surface.readPixels(5, 5, 1, 1).at(0, 0)[3], 0);
  EXPECT_EQ(canvas.state().transform, AffineTransform{});
  EXPECT_EQ(canvas.state().fillStyle, Paint(CssColor{0, 0, 0, 1}));
  surface.setSize(40, 8);
  EXPECT_EQ(surface.width(), 40);
  // Drawn through the reference taken before both resizes, which must still reach the resized
  // surface.
  canvas.fillRect(0, 0, 40, 8);
  EXPECT_EQ(surface.readPixels(39, 7, 1, 1).at(0, 0)[3], 255);
}

TEST(CairoSurfaceTest, ReadPixelsUnpremultipliesAndClipsToTheSurface) {
  CairoSurface surface(4, 4);
  surface.canvas().setFillStyle("rgba(200, 100, 50, 0.5)");
  surface.canvas().fillRect(0, 0, 4, 4);
  // Asks for 10 x 10 from (2, 2) of a 4 x 4 surface, so only 4 - 2 = 2 columns and rows remain.
  const auto block = surface.readPixels(2, 2, 10, 10);
  EXPECT_EQ(block.width, 2);
  EXPECT_EQ(block.height, 2);
  const auto p = block.at(1, 1);
  EXPECT_NEAR(p[0], 200, 1);
  EXPECT_NEAR(p[1], 100, 1);
  // At alpha 128 one stored step is about two levels once unpremultiplied: 50 is stored as 25 and
  // reads back as 25 * 255 / 128, about 49.8.
  EXPECT_NEAR(p[2], 50, 2);
  EXPECT_NEAR(p[3], 128, 1);
}

TEST(CairoSurfaceTest, PixelsArePremultipliedNativeWordsRowsStrideApart) {
  CairoSurface surface(3, 2);
  surface.canvas().setFillStyle("rgba(255, 0, 0, 0.5)");
  surface.canvas().fillRect(2, 1, 1, 1);
  ASSERT_GE(surface.stride(), 3 * 4);
  std::uint32_t word = 0;
  // Pixel (2, 1): one whole stride down, then two 4-byte words along.
  std::memcpy(&word, surface.pixels() + surface.stride() + 2 * 4, 4);
  EXPECT_NEAR(static_cast<int>(word >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>((word >> 16) & 0xff), 128, 1);  // red, premultiplied
  EXPECT_EQ(word & 0xffff, 0u);
}

TEST(CairoSurfaceTest, OffscreenSurfacesAreIndependent) {
  CairoSurface surface(10, 10);
  auto offscreen = surface.canvas().createSurface(5, 7);
  EXPECT_EQ(offscreen->width(), 5);
  EXPECT_EQ(offscreen->height(), 7);
  offscreen->canvas().fillRect(0, 0, 5, 7);
  EXPECT_EQ(surface.readPixels(1, 1, 1, 1).at(0, 0)[3], 0);
  EXPECT_EQ(&offscreen->canvas().surface(), offscreen.get());
}

}  // namespace
}  // namespace podem
