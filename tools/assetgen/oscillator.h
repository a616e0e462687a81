// Oscillator: one band-limited wave (sine, triangle, saw, square or pulse) advanced sample by sample.
// The saw and pulse edges are smoothed with a polynomial band-limited step, so bright notes high up
// the keyboard do not fold back as harsh aliasing. Used by every pitched voice and many effects.
#pragma once

#include <cmath>

#include "tools/assetgen/sine_table.h"

namespace podem::assetgen {

enum class Waveform { Sine, Triangle, Saw, Square, Pulse };

class Oscillator {
 public:
  explicit Oscillator(Waveform wave, double phase = 0.0, double pulseWidth = 0.5)
      : wave_(wave), phase_(phase), pulseWidth_(pulseWidth) {}

  // The next sample (-1 … 1) for a frequency of `cycles` per sample (frequency / rate, 0 … 0.5).
  // Inline: the voices call it for every sample of every oscillator.
  double next(double cycles) {
    const double sample = value(cycles > 1e-9 ? cycles : 1e-9);
    phase_ += cycles;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return sample;
  }
  void setPulseWidth(double width) { pulseWidth_ = width; }

 private:
  // The correction that turns a naive unit step at phase 0 into a band-limited one (t: phase,
  // dt: phase increment per sample).
  static double blep(double t, double dt) {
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

  double value(double dt) const {
    switch (wave_) {
      case Waveform::Sine:
        return sineOfCycles(phase_);
      case Waveform::Triangle:
        return 1.0 - 4.0 * std::abs(phase_ - 0.5);
      case Waveform::Saw:
        return 2.0 * phase_ - 1.0 - blep(phase_, dt);
      case Waveform::Square:
      case Waveform::Pulse:
        return pulse(wave_ == Waveform::Square ? 0.5 : pulseWidth_, dt);
    }
    return 0.0;
  }

  // Less the wave's mean, so narrow pulses carry no DC.
  double pulse(double width, double dt) const {
    const double naive = phase_ < width ? 1.0 : -1.0;
    double falling = phase_ - width;
    if (falling < 0.0) falling += 1.0;
    return naive + blep(phase_, dt) - blep(falling, dt) - (2.0 * width - 1.0);
  }

  Waveform wave_;
  double phase_;
  double pulseWidth_;
};

}  // namespace podem::assetgen
