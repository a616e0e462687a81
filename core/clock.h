// Clock: the monotonic millisecond clock the run session stamps its events with. The game
// passes a real monotonic clock; headless runs and tests use ManualClock, whose readings are
// set by the caller so that output repeats exactly.
#pragma once

namespace podem {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(double ms = 0) : ms_(ms) {}
  double nowMs() const override { return ms_; }
  void set(double ms) { ms_ = ms; }

 private:
  double ms_;
};

}  // namespace podem
