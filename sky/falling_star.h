// The falling star of the moment: one of the run's upper near stars slipping down and fading
// over 1.5 s, every 17 s from 6 s of sky time. Its star is the one the fall takes in the loss
// list. Drawn by the sky drawing instead of the star itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sky/sky_star.h"

namespace podem {

struct FallingStar {
  std::string key;
  double fromX = 0;  // where the star sits
  double fromY = 0;
  double x = 0;  // where the falling head is now
  double y = 0;
  double radius = 0;
  double alpha = 0;
  double dying = 0;  // 0 … 1, how far it has turned to its dying colour
  bool warm = false;
};

// Nothing outside a fall, or when the fall found no star left to take.
std::optional<FallingStar> fallingStar(double width, double height, double t,
                                       const std::vector<SkyStar>& stars);

}  // namespace podem
