/*
 * Opens windows through SdlWindow::create on the dummy driver and checks the client size, position
 * and flags that come back. Every test hands make() either no placement or a remembered one, then
 * reads the answer from the window or from placement().
 */
#include "engine/sdl/sdl_window.h"

#include "tests/engine_sdl/sdl_test_environment.h"

namespace podem {
namespace {

class SdlWindowTest : public SdlVideoTest {
 protected:
  // ASSERT_NE needs a function that returns void, so a failure is only recorded here, with
  // create's reason, and the pointer is returned as it is.
  std::unique_ptr<SdlWindow> make(const std::optional<WindowPlacement>& placement) {
    std::string reason;
    auto window = SdlWindow::create(WindowSpec{}, placement, false, reason);
    EXPECT_NE(window, nullptr) << reason;
    return window;
  }
};

TEST_F(SdlWindowTest, FirstLaunchOpensAtTheDefaultClientSize) {
  auto window = make(std::nullopt);
  EXPECT_EQ(window->clientWidth(), 620);
  EXPECT_EQ(window->clientHeight(), 920);
  const WindowPlacement placement = window->placement();
  EXPECT_EQ(placement.width, 620u);
  EXPECT_EQ(placement.height, 920u);
  EXPECT_FALSE(placement.maximized);
  EXPECT_TRUE(placement.decorated);
}

// The dummy driver's one display is 1024 x 768.
TEST_F(SdlWindowTest, RemembersSizePositionAndDecorations) {
  // 700 x 600 at 30, 40 ends at 730, 640, inside the display, so nothing has to be clamped.
  WindowPlacement remembered{700, 600, 0, 0, 30, 40, false, true, false, false};
  auto window = make(remembered);
  EXPECT_EQ(window->clientWidth(), 700);
  EXPECT_EQ(window->clientHeight(), 600);
  const WindowPlacement placement = window->placement();
  EXPECT_FALSE(placement.decorated);
  EXPECT_EQ(placement.x, 30);
  EXPECT_EQ(placement.y, 40);
}

TEST_F(SdlWindowTest, AbsurdRecordOpensWithinTheDisplay) {
  // The size is cut to the display's 1024 x 768. At that size only 0, 0 keeps the whole window on
  // the display, so the remembered 900, 700 gives way.
  auto window = make(WindowPlacement{100000, 5000, 0, 0, 900, 700, false, true, true, false});
  EXPECT_EQ(window->clientWidth(), 1024);
  EXPECT_EQ(window->clientHeight(), 768);
  const WindowPlacement placement = window->placement();
  EXPECT_EQ(placement.x, 0);
  EXPECT_EQ(placement.y, 0);
}

TEST_F(SdlWindowTest, FullScreenTogglesAndIsRecorded) {
  auto window = make(std::nullopt);
  window->show();
  window->toggleFullscreen();
  EXPECT_TRUE(window->placement().fullscreen);
  window->toggleFullscreen();
  EXPECT_FALSE(window->placement().fullscreen);
}

TEST_F(SdlWindowTest, RefusesSizesBelowTheMinimum) {
  auto window = make(std::nullopt);
  // The resize goes straight to SDL, so the minimum must hold in the SDL window itself and not
  // only while create works out a size.
  SDL_SetWindowSize(window->handle(), 100, 100);
  EXPECT_EQ(window->clientWidth(), 320);
  EXPECT_EQ(window->clientHeight(), 568);
}

TEST_F(SdlWindowTest, RecordBelowTheMinimumIsRaisedToIt) {
  auto window = make(WindowPlacement{10, 10, 0, 0, 0, 0, false, true, true, false});
  EXPECT_EQ(window->clientWidth(), 320);
  EXPECT_EQ(window->clientHeight(), 568);
}

}  // namespace
}  // namespace podem
