// Signal copies: a fraction of the frame's size by the signal step, and one frame old.
#include "render/passes/signal_copier.h"

#include <gtest/gtest.h>

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"

namespace podem {
namespace {

// One signal step and the size of copy it should give for a frame of 620 by 920.
struct StepCase {
  int step;
  int width;
  int height;
};

class SignalCopierSizeTest : public testing::TestWithParam<StepCase> {};

TEST_P(SignalCopierSizeTest, CopiesAtAFractionOfTheSize) {
  CairoSurface frame(620, 920);
  SignalCopier copier;
  Surface* copy = copier.take(frame, GetParam().step);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), GetParam().width);
  EXPECT_EQ(copy->height(), GetParam().height);
}

// Sizes are rounded to the nearest pixel: step 16 gives 620 / 16 = 38.75, so 39, and 920 / 16 =
// 57.5, so 58. Step 40 gives the same size as 16, and step 0 the same as 1, so steps outside that
// range are held to its ends.
INSTANTIATE_TEST_SUITE_P(Steps, SignalCopierSizeTest,
                         testing::Values(StepCase{1, 620, 920}, StepCase{2, 310, 460}, StepCase{16, 39, 58},
                                         StepCase{40, 39, 58}, StepCase{0, 620, 920}));

void paint(Surface& surface, const char* colour) {
  surface.canvas().setFillStyle(colour);
  surface.canvas().fillRect(0, 0, surface.width(), surface.height());
}

TEST(SignalCopierTest, HandsOutTheCopyOfThePreviousCall) {
  CairoSurface frame(40, 40);
  SignalCopier copier;
  paint(frame, "#ff0000");
  EXPECT_EQ(copier.take(frame, 2)->readPixels(5, 5, 1, 1).at(0, 0)[0], 255) << "the first call: its own copy";
  paint(frame, "#0000ff");
  // The frame is blue by now, but the copy handed out still shows the red of the call before.
  EXPECT_EQ(copier.take(frame, 2)->readPixels(5, 5, 1, 1).at(0, 0)[0], 255) << "one frame old";
  paint(frame, "#00ff00");
  EXPECT_EQ(copier.take(frame, 2)->readPixels(5, 5, 1, 1).at(0, 0)[2], 255);
  // Without this the next call would hand out the green copy; the check of all four channels tells
  // white from green.
  copier.forget();
  paint(frame, "#ffffff");
  EXPECT_EQ(copier.take(frame, 2)->readPixels(5, 5, 1, 1).at(0, 0),
            (std::array<std::uint8_t, 4>{255, 255, 255, 255}))
      << "after forgetting, its own copy again";
}

}  // namespace
}  // namespace podem
