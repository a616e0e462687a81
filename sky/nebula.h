// The three nebulae behind the stars: a constant table of where they sit, and their place,
// size and brightness at a sky time. They wander and swell as the run completes patterns
// (the ramp). Drawn by the sky drawing as large radial glows.
#pragma once

#include <array>
#include <string_view>

namespace podem {

enum class NebulaTone { Cool, Warm, Rare };

struct Nebula {
  std::string_view id;
  NebulaTone tone;
  double atX;   // fraction of the surface width
  double atY;   // fraction of the surface height
  double span;  // radius as a fraction of the larger side
  double alpha;
};

inline constexpr std::array<Nebula, 3> kNebulae{{
    {"nebula-cool", NebulaTone::Cool, 0.22, 0.3, 0.72, 0.17},
    {"nebula-warm", NebulaTone::Warm, 0.83, 0.74, 0.58, 0.13},
    {"nebula-rare", NebulaTone::Rare, 0.66, 0.16, 0.4, 0.09},
}};

struct PlacedNebula {
  std::string_view id;
  NebulaTone tone;
  double x;
  double y;
  double radius;
  double alpha;
};

// ramp = min(1, max(0, progression score) / 10); values outside 0 … 1 are clamped.
std::array<PlacedNebula, 3> nebulaeAt(double width, double height, double t, double ramp);

}  // namespace podem
