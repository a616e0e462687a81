// Biquad: a second-order filter section (high-pass, band-pass, peaking, or any from its coefficients) with
// fixed coefficients, processed sample by sample in double precision. The effects, drum voices,
// mastering chain and the loudness meter's weighting all build on it.
#pragma once

namespace podem::assetgen {

class Biquad {
 public:
  static Biquad highPass(double cutoff, double q, double rate);
  // Unit gain at the centre frequency.
  static Biquad bandPass(double centre, double q, double rate);
  static Biquad peaking(double centre, double q, double gainDb, double rate);
  // Raw coefficients, normalised so that a0 = 1.
  static Biquad fromCoefficients(double b0, double b1, double b2, double a1, double a2);

  double process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace podem::assetgen
