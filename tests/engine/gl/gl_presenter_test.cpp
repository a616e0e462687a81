#include "engine/gl/gl_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_surface.h"

namespace podem {
namespace {

// A headless OpenGL ES 3.0 context drawing into a framebuffer the size of a small window's drawable.
class GlPresenterTest : public testing::Test {
 protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;

  void SetUp() override {
    std::string reason;
    context = EglHeadlessContext::create(kWidth, kHeight, reason);
    ASSERT_NE(context, nullptr) << reason;
  }

  std::unique_ptr<EglHeadlessContext> context;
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

// A GL canvas's own texture is shown as it is, upright, without the frame ever leaving the GPU;
// the canvas's framebuffer being bound last does not matter.
TEST_F(GlPresenterTest, DrawsACanvasTextureUprightIntoTheLetterbox) {
  GlPresenter presenter(nullptr);
  GlSurface surface(10, 10);
  Canvas& c = surface.canvas();
  c.setFillStyle("#2040c0");
  c.fillRect(0, 0, 10, 5);
  c.setFillStyle("#c08020");
  c.fillRect(0, 5, 10, 5);
  surface.finish();
  presenter.presentTexture(surface.texture(), PresentTarget{kWidth, kHeight, 5, 10, 10, 10});
  const CapturedFrame shot = presenter.capture();
  auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(y) * kWidth + x]; };
  EXPECT_EQ(at(4, 15), kBlack);
  EXPECT_EQ(at(16, 15), kBlack);
  EXPECT_EQ(at(6, 11), 0xFF2040C0u);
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
