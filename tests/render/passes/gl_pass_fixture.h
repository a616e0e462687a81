// A headless GL context with a GL canvas frame and its pass host, for tests that run the shader
// passes and read their pictures back. Tests skip when no context can be made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_pass_host.h"
#include "engine/gl/gl_surface.h"

namespace podem {

class GlPassFixture : public testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 240;

  void SetUp() override {
    std::string reason;
    context = EglHeadlessContext::create(16, 16, reason);
    if (!context) GTEST_SKIP() << "no headless OpenGL ES 3.0 context: " << reason;
    frame = std::make_unique<GlSurface>(kWidth, kHeight);
    host = std::make_unique<GlPassHost>(*frame);
  }

  // Fills the frame with one opaque colour.
  void fillFrame(const char* colour) {
    frame->canvas().setFillStyle(colour);
    frame->canvas().fillRect(0, 0, kWidth, kHeight);
  }

  static std::array<std::uint8_t, 4> pixel(Surface& surface, int x, int y) {
    return surface.readPixels(x, y, 1, 1).at(0, 0);
  }

  std::unique_ptr<EglHeadlessContext> context;
  std::unique_ptr<GlSurface> frame;
  std::unique_ptr<GlPassHost> host;
  std::string error;
};

}  // namespace podem
