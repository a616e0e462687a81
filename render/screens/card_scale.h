// The scale of a card designed at a fixed size in card units: as large as fits 92 % of the surface
// in both directions, but never more than 1.6 device pixels per card unit. The hall and signing
// cards both lay out with it, so they grow and shrink alike.
#pragma once

#include <algorithm>

namespace podem {

inline double cardScale(double surfaceWidth, double surfaceHeight, double cardWidth, double cardHeight,
                        double pixelScale) {
  return std::min({0.92 * surfaceWidth / cardWidth, 0.92 * surfaceHeight / cardHeight, 1.6 * pixelScale});
}

}  // namespace podem
