/*
 * Derives each arc from its index alone: farther out they turn faster, grow longer and get fainter
 * and thinner, and the odd ones are warm.
 */
#include "sky/dust_arc.h"

namespace podem {

std::array<DustArc, 6> dustArcs(double outerRadius, double t) {
  std::array<DustArc, 6> arcs{};
  for (int j = 0; j < static_cast<int>(arcs.size()); ++j) {
    arcs[j] = {outerRadius * (1.22 + 0.17 * j),
               t * (0.028 + 0.004 * j) + 0.92 * j,
               0.42 + 0.044 * j,
               0.11 - 0.008 * j,
               1.6 - 0.08 * j,
               j % 2 == 1};
  }
  return arcs;
}

}  // namespace podem
