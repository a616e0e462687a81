// BlurredDisc: a disc's coverage blurred by a Gaussian, in closed form instead of through a mask.
// In units of the blur's deviation, the blurred disc of radius a at distance b from its centre is
// the chance that a standard 2D normal point centred there falls inside the disc. It depends on a
// and b only, so one small table serves every disc and every blur: rows by w = 1 / (1 + a) (w = 0 a
// straight edge, w = 1 a point), columns by how far the point lies beyond the edge, u = b − a,
// over ±kReach. A ring's blur is its outer disc's less its inner disc's.
#pragma once

#include <vector>

namespace podem {

struct BlurredDisc {
  static constexpr int kColumns = 128;
  static constexpr int kRows = 65;
  // Deviations either side of the edge the table spans: beyond it the blur is 0 or its inner value.
  static constexpr double kReach = 6.0;

  // The blurred disc of radius `a` at distance `b` from its centre (both in deviations).
  static double value(double a, double b);
  // kRows rows of kColumns values, row 0 first (see above).
  static std::vector<float> table();
};

}  // namespace podem
