#pragma once
// OrbitArcSet: the bright arcs that turn slowly along each orbit with the arena's direction.
// Pure (keyed hash only); used by the orbit layer.
#include <cstddef>
#include <vector>

namespace podem {

struct OrbitArc {
  double start = 0;  // radians, wrapped into 0…2π
  double end = 0;
  double alpha = 0;
  double width = 0;  // arena units
};

struct OrbitArcSet {
  std::vector<OrbitArc> arcs;

  // Orbit at lane position i (0…2), pixel radius ρ, run time t, arena direction d (1 or −1).
  static OrbitArcSet build(std::size_t lanePosition, double pixelRadius, double t, double direction);
};

}  // namespace podem
