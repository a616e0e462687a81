// Gaussian blur of an 8-bit alpha image, approximated by three box passes each way (a close fit
// to a Gaussian of standard deviation sigma). CairoCanvas blurs shadow masks with it.
#pragma once

#include <array>
#include <cstdint>

namespace podem {

class GaussianBlur {
 public:
  explicit GaussianBlur(double sigma);

  // How far (in pixels) the blur spreads a single pixel in each direction.
  int reach() const;
  // Blurs `width` × `height` alpha bytes in place, rows `stride` bytes apart; outside is transparent.
  void apply(std::uint8_t* data, int width, int height, int stride) const;

 private:
  std::array<int, 3> radii_{};
};

}  // namespace podem
