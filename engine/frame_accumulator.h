// FrameAccumulator: turns display timestamps into a number of fixed 1/60 s steps.
// EngineFrame asks it once per displayed frame how many steps to run. Real time beyond 50 ms per
// frame is dropped (a very slow display slows the game instead of skipping time), and an
// accumulator less than 9 ms short of a step runs the step now, so small jitter on a 60 Hz
// display never yields a frame without a step followed by a frame with two.
#pragma once

namespace podem {

class FrameAccumulator {
 public:
  static constexpr double kStepMs = 1000.0 / 60.0;
  static constexpr double kCeilingMs = 50.0;
  static constexpr double kEarlyStepToleranceMs = 9.0;

  struct Tick {
    double elapsedMs = 0;  // real time since the previous frame
    int steps = 0;         // fixed steps to run in this frame
  };

  // The first call (and any call while the last timestamp is 0) counts as zero elapsed time.
  Tick advance(double timestampMs);

 private:
  double lastTimestampMs_ = 0;
  double accumulatorMs_ = 0;
};

}  // namespace podem
