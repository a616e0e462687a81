#include "engine/gl/gl_warm_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_presenter.h"
#include "engine/gl/gl_surface.h"

namespace podem {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// The warm-up frame reaches the presenter (the drawable shows more than black), yet the surface is
// left transparent for the first real frame, and nothing on the way raised a GL error.
TEST(GlWarmUpTest, PresentsAPictureAndLeavesTheSurfaceClear) {
  std::string reason;
  const auto context = EglHeadlessContext::create(kWidth, kHeight, reason);
  ASSERT_NE(context, nullptr) << reason;
  GlPresenter presenter(nullptr);
  GlSurface surface(kWidth, kHeight);
  GlWarmUp::draw(surface, presenter, PresentTarget{kWidth, kHeight, 0, 0, kWidth, kHeight});
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const CapturedFrame shown = presenter.capture();
  EXPECT_TRUE(std::any_of(shown.pixels.begin(), shown.pixels.end(),
                          [](std::uint32_t p) { return p != 0xFF000000u; }));
  const PixelBlock left = surface.readPixels(0, 0, kWidth, kHeight);
  ASSERT_EQ(left.rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
  EXPECT_TRUE(std::all_of(left.rgba.begin(), left.rgba.end(), [](std::uint8_t byte) { return byte == 0; }));
}

}  // namespace
}  // namespace podem
