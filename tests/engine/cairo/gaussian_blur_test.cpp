// The three-box approximation of a Gaussian blur used for shadows.
#include "engine/cairo/gaussian_blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace podem {
namespace {

TEST(GaussianBlurTest, SpreadsAPointSymmetricallyWithTheGaussianVariance) {
  for (double sigma : {2.0, 5.0, 10.0}) {
    SCOPED_TRACE(sigma);
    const GaussianBlur blur(sigma);
    const int size = 2 * blur.reach() + 1;
    const int centre = blur.reach();
    // A bright vertical line rather than one pixel, so rounding to bytes keeps the tails; the
    // middle row then shows the one-dimensional kernel.
    std::vector<std::uint8_t> line(size * size, 0);
    for (int y = 0; y < size; ++y) line[y * size + centre] = 255;
    blur.apply(line.data(), size, size, size);
    const std::uint8_t* mid = &line[centre * size];
    for (int d = 1; d <= blur.reach(); ++d) EXPECT_EQ(mid[centre - d], mid[centre + d]) << d;
    double mass = 0, variance = 0;
    for (int x = 0; x < size; ++x) {
      mass += mid[x];
      variance += mid[x] * double(x - centre) * (x - centre);
    }
    variance /= mass;
    EXPECT_NEAR(mass, 255, 255 * 0.06);
    EXPECT_NEAR(std::sqrt(variance), sigma, sigma * 0.12);
  }
}

TEST(GaussianBlurTest, NoBlurForNoSigma) {
  const GaussianBlur blur(0);
  EXPECT_EQ(blur.reach(), 0);
  std::vector<std::uint8_t> image{0, 255, 0};
  blur.apply(image.data(), 3, 1, 3);
  EXPECT_EQ(image, (std::vector<std::uint8_t>{0, 255, 0}));
}

}  // namespace
}  // namespace podem
