#include "engine/cairo/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace podem {
namespace {

// One box pass over `count` samples `step` apart, reading `in` and writing `out` (zero outside).
void boxPass(const float* in, float* out, int count, int step, int radius) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  float sum = 0.0f;
  for (int i = 0; i < std::min(radius, count); ++i) sum += in[i * step];
  for (int i = 0; i < count; ++i) {
    if (i + radius < count) sum += in[(i + radius) * step];
    out[i * step] = sum * scale;
    if (i - radius >= 0) sum -= in[(i - radius) * step];
  }
}

}  // namespace

// Box widths whose three-fold convolution has the Gaussian's variance (the usual
// "boxes for Gauss" fit): widths wl and wl + 2, as many of the smaller as make the variance match.
GaussianBlur::GaussianBlur(double sigma) {
  if (!(sigma > 0.0)) return;
  const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const double m = (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0);
  const int smaller = static_cast<int>(std::lround(m));
  for (int i = 0; i < 3; ++i) radii_[i] = ((i < smaller ? lower : lower + 2) - 1) / 2;
}

int GaussianBlur::reach() const {
  return radii_[0] + radii_[1] + radii_[2];
}

void GaussianBlur::apply(std::uint8_t* data, int width, int height, int stride) const {
  if (reach() == 0 || width <= 0 || height <= 0) return;
  std::vector<float> a(static_cast<std::size_t>(width) * height);
  std::vector<float> b(a.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) a[y * width + x] = data[y * stride + x];
  for (int radius : radii_) {
    for (int y = 0; y < height; ++y) boxPass(&a[y * width], &b[y * width], width, 1, radius);
    for (int x = 0; x < width; ++x) boxPass(&b[x], &a[x], height, width, radius);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      data[y * stride + x] = static_cast<std::uint8_t>(std::clamp(a[y * width + x] + 0.5f, 0.0f, 255.0f));
}

}  // namespace podem
