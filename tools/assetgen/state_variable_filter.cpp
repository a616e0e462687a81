/*
 * Splits a sample stream into three bands; until tune runs, the zero coefficients leave low and
 * band at 0 and high equal to the input.
 */
#include "tools/assetgen/state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace podem::assetgen {

void StateVariableFilter::tune(double cutoff, double q) {
  const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, rate_ * 0.45) / rate_);
  // The floor on q keeps the division finite for zero or negative values.
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::process(double x) {
  const double v3 = x - s2_;
  const double v1 = a1_ * s1_ + a2_ * v3;
  const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0 * v1 - s1_;
  s2_ = 2.0 * v2 - s2_;
  return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace podem::assetgen
