// Halo rings: a ring grows from the arena centre outward every 6 s from 3 s of sky time, each
// living 10 s, so two may overlap. The sky-light pass (or its flat fallback) draws them.
#pragma once

#include <vector>

namespace podem {

struct HaloRing {
  double radius = 0;  // pixels from the arena centre
  double thickness = 0;
  double alpha = 0;
};

// The rings alive at t, oldest first.
std::vector<HaloRing> haloRings(double width, double height, double t);

}  // namespace podem
