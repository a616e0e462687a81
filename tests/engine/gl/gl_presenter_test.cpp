#include "engine/gl/gl_presenter.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <vector>

#include <gtest/gtest.h>

namespace podem {
namespace {

// A surfaceless OpenGL ES 3.0 context drawing into a framebuffer of its own, the size of a
// small window's drawable.
class GlPresenterTest : public testing::Test {
 protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;

  void SetUp() override {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    ASSERT_NE(getPlatformDisplay, nullptr) << "no EGL platform displays";
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
      FAIL() << "no surfaceless EGL display";
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    eglBindAPI(EGL_OPENGL_ES_API);
    ASSERT_TRUE(eglChooseConfig(display, configAttributes, &config, 1, &count) && count == 1);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    ASSERT_NE(context, EGL_NO_CONTEXT);
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context));
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  }

  void TearDown() override {
    if (context == EGL_NO_CONTEXT) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
  }

  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  GLuint colour = 0;
  GLuint framebuffer = 0;
};

constexpr std::uint32_t kBlack = 0xFF000000u;

// A frame split into a top half and a bottom half of two premultiplied colours, with a row
// stride wider than the pixels, as cairo may hand out.
struct TwoToneFrame {
  static constexpr int kStrideWords = 12;
  int width = 10;
  int height = 10;
  std::vector<std::uint32_t> words = std::vector<std::uint32_t>(kStrideWords * 10, 0xFFFFFFFFu);

  TwoToneFrame(std::uint32_t top, std::uint32_t bottom) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) words[y * kStrideWords + x] = y < height / 2 ? top : bottom;
    }
  }
  FrameImage view() const {
    return {width, height, kStrideWords * 4, reinterpret_cast<const std::uint8_t*>(words.data())};
  }
};

TEST_F(GlPresenterTest, DrawsTheFrameUprightIntoTheLetterboxOnBlack) {
  GlPresenter presenter(nullptr);
  const TwoToneFrame frame(0xFF2040C0u, 0xFFC08020u);
  presenter.present(frame.view(), PresentTarget{kWidth, kHeight, 5, 10, 10, 10});
  const CapturedFrame shot = presenter.capture();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(y) * kWidth + x]; };
  EXPECT_EQ(at(0, 0), kBlack);
  EXPECT_EQ(at(4, 15), kBlack);
  EXPECT_EQ(at(15, 15), kBlack);
  EXPECT_EQ(at(10, 9), kBlack);
  EXPECT_EQ(at(10, 20), kBlack);
  EXPECT_EQ(at(6, 11), 0xFF2040C0u);  // top half stays on top
  EXPECT_EQ(at(13, 18), 0xFFC08020u);
}

TEST_F(GlPresenterTest, PremultipliedPixelsShowOverBlackAndNewSizesAreUploaded) {
  GlPresenter presenter(nullptr);
  const TwoToneFrame first(0xFF000000u, 0xFF000000u);
  presenter.present(first.view(), PresentTarget{kWidth, kHeight, 0, 0, kWidth, kHeight});
  const std::vector<std::uint32_t> halfRed(4 * 3, 0x80400000u);
  presenter.present(FrameImage{4, 3, 16, reinterpret_cast<const std::uint8_t*>(halfRed.data())},
                    PresentTarget{kWidth, kHeight, 0, 0, kWidth, kHeight});
  for (const std::uint32_t pixel : presenter.capture().pixels) ASSERT_EQ(pixel, 0xFF400000u);
}

TEST_F(GlPresenterTest, FlipHandsOverToTheWindow) {
  int swaps = 0;
  GlPresenter presenter([&swaps] { ++swaps; });
  presenter.present(FrameImage{}, PresentTarget{kWidth, kHeight, 0, 0, kWidth, kHeight});
  for (const std::uint32_t pixel : presenter.capture().pixels) ASSERT_EQ(pixel, kBlack);
  presenter.flip();
  EXPECT_EQ(swaps, 1);
}

}  // namespace
}  // namespace podem
