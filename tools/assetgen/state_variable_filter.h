// StateVariableFilter: a resonant low/band/high-pass filter whose cutoff can move every few samples
// without zipper noise or instability (trapezoidal integration). The synth voices sweep it with their
// filter envelopes; effects use it for moving noise colours.
#pragma once

namespace podem::assetgen {

class StateVariableFilter {
 public:
  struct Outputs {
    double low;
    double band;
    double high;
  };

  explicit StateVariableFilter(double rate) : rate_(rate) {}

  // Cutoff in Hz (kept inside 10 Hz … 0.45 × rate) and resonance q (0.5 is gentle, 5 rings).
  void tune(double cutoff, double q);
  Outputs process(double x);

 private:
  double rate_;
  double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double s1_ = 0.0, s2_ = 0.0;
};

}  // namespace podem::assetgen
