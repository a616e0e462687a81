// Oscillator: one band-limited wave (sine, triangle, saw, square or pulse) advanced sample by sample.
// The saw and pulse edges are smoothed with a polynomial band-limited step, so bright notes high up
// the keyboard do not fold back as harsh aliasing. Used by every pitched voice and many effects.
#pragma once

namespace podem::assetgen {

enum class Waveform { Sine, Triangle, Saw, Square, Pulse };

class Oscillator {
 public:
  explicit Oscillator(Waveform wave, double phase = 0.0, double pulseWidth = 0.5)
      : wave_(wave), phase_(phase), pulseWidth_(pulseWidth) {}

  // The next sample (-1 … 1) for a frequency of `cycles` per sample (frequency / rate, below 0.5).
  double next(double cycles);
  void setPulseWidth(double width) { pulseWidth_ = width; }

 private:
  double value(double cycles) const;

  Waveform wave_;
  double phase_;
  double pulseWidth_;
};

}  // namespace podem::assetgen
