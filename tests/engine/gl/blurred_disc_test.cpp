// The blurred disc in closed form: its known values (the centre, a straight edge), that blurring
// keeps a disc's whole coverage, and the table's rows.
#include "engine/gl/blurred_disc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace podem {
namespace {

double normalCdf(double x) {
  return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}

TEST(BlurredDiscTest, CentreHoldsTheShareOfTheNormalWithinTheRadius) {
  for (double a : {0.05, 0.4, 1.0, 2.5, 6.0, 20.0})
    EXPECT_NEAR(BlurredDisc::value(a, 0), 1 - std::exp(-a * a / 2), 1e-6) << "radius " << a;
}

TEST(BlurredDiscTest, AVeryLargeDiscBlursLikeAStraightEdge) {
  for (double u : {-3.0, -1.0, 0.0, 0.5, 2.0})
    EXPECT_NEAR(BlurredDisc::value(2000, 2000 + u), normalCdf(-u), 1e-3) << "beyond the edge by " << u;
}

// Blurring moves coverage about without losing any: the blurred disc integrates to its area.
TEST(BlurredDiscTest, KeepsTheDiscsWholeCoverage) {
  for (double a : {0.3, 1.5, 4.0, 12.0}) {
    const double step = 0.01;
    double total = 0;
    for (double b = step / 2; b < a + 9; b += step)
      total += BlurredDisc::value(a, b) * 2 * std::numbers::pi * b * step;
    EXPECT_NEAR(total / (std::numbers::pi * a * a), 1.0, 2e-3) << "radius " << a;
  }
}

TEST(BlurredDiscTest, TableRunsFromAStraightEdgeToAPoint) {
  const std::vector<float> table = BlurredDisc::table();
  ASSERT_EQ(table.size(), static_cast<std::size_t>(BlurredDisc::kRows * BlurredDisc::kColumns));
  const auto at = [&](int row, int column) { return table[row * BlurredDisc::kColumns + column]; };
  for (int column = 0; column < BlurredDisc::kColumns; ++column) {
    const double u = BlurredDisc::kReach * (2.0 * column / (BlurredDisc::kColumns - 1) - 1);
    EXPECT_NEAR(at(0, column), normalCdf(-u), 1e-6);
    EXPECT_EQ(at(BlurredDisc::kRows - 1, column), 0.0f);
  }
  // Row 32 is a disc of radius 1: its value half a deviation beyond the edge.
  EXPECT_NEAR(at(32, 74), BlurredDisc::value(1.0, 1.0 + BlurredDisc::kReach * (2.0 * 74 / 127 - 1)), 1e-6);
  // Falling away from the centre (columns before it mirror those after).
  for (int row = 1; row < BlurredDisc::kRows; ++row) {
    const double a = (BlurredDisc::kRows - 1.0) / row - 1;
    for (int column = 1; column < BlurredDisc::kColumns; ++column) {
      if (BlurredDisc::kReach * (2.0 * (column - 1) / (BlurredDisc::kColumns - 1) - 1) < -a) continue;
      EXPECT_LE(at(row, column), at(row, column - 1) + 1e-6) << "row " << row << " column " << column;
    }
  }
}

}  // namespace
}  // namespace podem
