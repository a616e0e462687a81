/*
 * Feeds the meter invented millisecond timestamps and checks the frames per second it derives from
 * them.
 */
#include "app/display_rate_meter.h"

#include <gtest/gtest.h>

namespace podem {
namespace {

TEST(DisplayRateMeterTest, NeedsTwoFramesAndSomeTime) {
  DisplayRateMeter meter;
  EXPECT_FALSE(meter.rate());
  meter.frameStarted(100);
  EXPECT_FALSE(meter.rate());
  // A second frame at the same instant leaves no elapsed time to divide by.
  meter.frameStarted(100);
  EXPECT_FALSE(meter.rate());
}

TEST(DisplayRateMeterTest, CountsFramesOverTheTimeTheyTook) {
  struct Case {
    double gapMs;
    int frames;
    double expected;
  };
  for (const Case& c : {Case{1000.0 / 60, 10, 60}, Case{50, 30, 20}, Case{1000.0 / 144, 200, 144}}) {
    DisplayRateMeter meter;
    // The rate counts gaps, not frames: 30 frames 50 ms apart span 29 gaps, 1450 ms, which is 20
    // per second.
    for (int i = 0; i < c.frames; ++i) meter.frameStarted(5000 + i * c.gapMs);
    ASSERT_TRUE(meter.rate());
    EXPECT_NEAR(*meter.rate(), c.expected, 1e-9) << c.gapMs;
  }
}

TEST(DisplayRateMeterTest, OnlyTheNewestFramesCount) {
  DisplayRateMeter meter;
  for (int i = 0; i < 100; ++i) meter.frameStarted(i * 100.0);  // 10 frames per second
  // The last slow frame, at 9900, becomes the oldest one kept, so every remaining gap is 20 ms.
  for (std::size_t i = 1; i < DisplayRateMeter::kFramesKept; ++i) meter.frameStarted(9900 + i * 20.0);
  EXPECT_NEAR(*meter.rate(), 50, 1e-9);
}

}  // namespace
}  // namespace podem
