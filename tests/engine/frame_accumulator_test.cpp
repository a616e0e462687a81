#include "engine/frame_accumulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace podem {
namespace {

// Runs frames at a steady display rate after the two zero-elapsed frames every start has, and
// returns how many steps each of the following frames ran. Timestamps have the microsecond
// resolution display clocks report.
std::vector<int> stepsAtRate(double hertz, int frames) {
  FrameAccumulator accumulator;
  accumulator.advance(0);
  accumulator.advance(1000);
  std::vector<int> steps;
  for (int i = 1; i <= frames; ++i) {
    const double now = 1000 + std::round(i * 1e6 / hertz) / 1000;
    steps.push_back(accumulator.advance(now).steps);
  }
  return steps;
}

TEST(FrameAccumulatorTest, FirstDirectFrameRunsOneStepAndFirstRefreshOnlyRedraws) {
  FrameAccumulator accumulator;
  const auto first = accumulator.advance(0);
  EXPECT_EQ(first.elapsedMs, 0);
  EXPECT_EQ(first.steps, 1);
  const auto refresh = accumulator.advance(5000);
  EXPECT_EQ(refresh.elapsedMs, 0);
  EXPECT_EQ(refresh.steps, 0);
}

TEST(FrameAccumulatorTest, GapsAreCappedAtThreeSteps) {
  struct Case {
    double gapMs;
    int steps;
  };
  for (const Case c : {Case{200, 3}, Case{1000, 3}, Case{70, 3}, Case{40, 2}, Case{20, 1}, Case{5, 0}}) {
    FrameAccumulator accumulator;
    accumulator.advance(0);
    accumulator.advance(1000);
    EXPECT_EQ(accumulator.advance(1000 + c.gapMs).steps, c.steps) << "gap " << c.gapMs;
  }
}

// Whatever the display rate, a second of frames runs 60 steps, spread as evenly as the rate
// allows: one per frame at 60 Hz, one every second frame at 120 Hz, two per frame at 30 Hz.
TEST(FrameAccumulatorTest, DisplayRatesRunSixtyStepsPerSecond) {
  struct Case {
    double hertz;
    int fewest;
    int most;
  };
  for (const Case c : {Case{60, 1, 1}, Case{120, 0, 1}, Case{30, 1, 3}, Case{144, 0, 1}, Case{75, 0, 1}}) {
    const int frames = static_cast<int>(c.hertz) * 10;
    const std::vector<int> steps = stepsAtRate(c.hertz, frames);
    int total = 0;
    for (int s : steps) {
      total += s;
      EXPECT_GE(s, c.fewest) << c.hertz << " Hz";
      EXPECT_LE(s, c.most) << c.hertz << " Hz";
    }
    EXPECT_NEAR(total, 600, 1) << c.hertz << " Hz";
  }
}

TEST(FrameAccumulatorTest, HundredTwentyHertzNeverRunsTwoFramesWithoutAStep) {
  const std::vector<int> steps = stepsAtRate(120, 240);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GE(steps[i] + steps[i - 1], 1) << "frame " << i;
  }
}

TEST(FrameAccumulatorTest, JitterWithinToleranceNeverSkipsAStep) {
  FrameAccumulator accumulator;
  accumulator.advance(0);
  double now = 1000;
  accumulator.advance(now);
  const double jitter[] = {-4, 3, -2.5, 4, -3.5, 1, 0, -1};
  for (double j : jitter) {
    now += FrameAccumulator::kStepMs + j;
    EXPECT_EQ(accumulator.advance(now).steps, 1) << "jitter " << j;
  }
}

}  // namespace
}  // namespace podem
