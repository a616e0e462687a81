#include "tools/assetgen/oscillator.h"

#include <cmath>
#include <numbers>

namespace podem::assetgen {
namespace {

// The correction that turns a naive unit step at phase 0 into a band-limited one (t: phase, dt:
// phase increment per sample).
double blep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double wrap(double phase) {
  return phase - std::floor(phase);
}

}  // namespace

double Oscillator::value(double cycles) const {
  const double dt = std::abs(cycles) > 1e-9 ? std::abs(cycles) : 1e-9;
  switch (wave_) {
    case Waveform::Sine:
      return std::sin(2.0 * std::numbers::pi * phase_);
    case Waveform::Triangle:
      return 1.0 - 4.0 * std::abs(phase_ - 0.5);
    case Waveform::Saw:
      return 2.0 * phase_ - 1.0 - blep(phase_, dt);
    case Waveform::Square:
    case Waveform::Pulse: {
      const double width = wave_ == Waveform::Square ? 0.5 : pulseWidth_;
      const double naive = phase_ < width ? 1.0 : -1.0;
      // Less the wave's mean, so narrow pulses carry no DC.
      return naive + blep(phase_, dt) - blep(wrap(phase_ - width + 1.0), dt) - (2.0 * width - 1.0);
    }
  }
  return 0.0;
}

double Oscillator::next(double cycles) {
  const double sample = value(cycles);
  phase_ = wrap(phase_ + cycles);
  return sample;
}

}  // namespace podem::assetgen
