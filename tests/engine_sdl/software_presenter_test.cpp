/*
 * Presents small frames of one colour into a hidden 40 x 30 window and reads the window back with
 * capture() to check placement, scaling and blending over black. A FrameImage holds only a pointer
 * to its pixels, so the vector behind it has to stay alive while present() runs.
 */
#include "engine/sdl/software_presenter.h"

#include <vector>

#include "tests/engine_sdl/sdl_test_environment.h"

namespace podem {
namespace {

class SoftwarePresenterTest : public SdlVideoTest {
 protected:
  // Each test gets a new window. The presenter is a local of the test body, so it is gone before
  // TearDown destroys the window it was given.
  void SetUp() override {
    window = SDL_CreateWindow("present", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override { SDL_DestroyWindow(window); }

  SDL_Window* window = nullptr;
};

constexpr std::uint32_t kBlack = 0xFF000000u;

// A frame whose pixels are all one premultiplied colour.
std::vector<std::uint32_t> solid(int width, int height, std::uint32_t argb) {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb);
}

TEST_F(SoftwarePresenterTest, DrawsTheFrameIntoTheLetterboxOnBlack) {
  SoftwarePresenter presenter(window);
  const auto pixels = solid(10, 10, 0xFF20C040u);
  // The third value is the row length in bytes: 10 pixels of 4 bytes make 40.
  const FrameImage frame{10, 10, 40, reinterpret_cast<const std::uint8_t*>(pixels.data())};
  presenter.present(frame, PresentTarget{40, 30, 5, 10, 10, 10});
  const CapturedFrame shot = presenter.capture();
  ASSERT_EQ(shot.width, 40);
  ASSERT_EQ(shot.height, 30);
  auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(y) * 40 + x]; };
  // The frame covers x 5 to 14 and y 10 to 19. The probes sit on two opposite corners and one
  // pixel outside the left, right and bottom edges, so a shift by one pixel shows.
  EXPECT_EQ(at(0, 0), kBlack);
  EXPECT_EQ(at(4, 15), kBlack);
  EXPECT_EQ(at(5, 10), 0xFF20C040u);
  EXPECT_EQ(at(14, 19), 0xFF20C040u);
  EXPECT_EQ(at(15, 15), kBlack);
  EXPECT_EQ(at(10, 20), kBlack);
}

TEST_F(SoftwarePresenterTest, ScalesAndShowsPremultipliedPixelsOverBlack) {
  SoftwarePresenter presenter(window);
  const auto pixels = solid(4, 3, 0x80400000u);  // half-transparent red, premultiplied
  const FrameImage frame{4, 3, 16, reinterpret_cast<const std::uint8_t*>(pixels.data())};
  presenter.present(frame, PresentTarget{40, 30, 0, 0, 40, 30});
  const CapturedFrame shot = presenter.capture();
  // Premultiplied red is added as it is: 0x40 plus nothing from black stays 0x40, and the result
  // is opaque. Applying the alpha of 0x80 a second time would give about 0x20.
  for (const std::uint32_t pixel : shot.pixels) ASSERT_EQ(pixel, 0xFF400000u);
}

TEST_F(SoftwarePresenterTest, EmptyFrameLeavesOnlyBlack) {
  SoftwarePresenter presenter(window);
  presenter.present(FrameImage{}, PresentTarget{40, 30, 0, 0, 40, 30});
  for (const std::uint32_t pixel : presenter.capture().pixels) ASSERT_EQ(pixel, kBlack);
}

}  // namespace
}  // namespace podem
