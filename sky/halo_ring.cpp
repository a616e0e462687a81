/*
 * Finds which rings can be alive at a sky time from the timetable, then sizes each one by its age.
 */
#include "sky/halo_ring.h"

#include <algorithm>
#include <cmath>

#include "sky/sky_math.h"
#include "sky/sky_timetable.h"

namespace podem {

namespace {

HaloRing ringOfAge(double reach, double age) {
  const double c = age / kHaloRingEvent.duration;
  // Growth slows with age: at half its life a ring has about 0.77 of its full reach.
  const double d = 1 - std::pow(1 - c, 2.1);
  return {reach * d, std::max(3.0, reach * (0.04 + 0.12 * d)), sky::sineArch(std::pow(c, 0.8), 1.6) * 0.085};
}

}  // namespace

std::vector<HaloRing> haloRings(double width, double height, double t) {
  std::vector<HaloRing> rings;
  // At positive infinity both loop bounds would be infinite and the loop would never end.
  if (!std::isfinite(t)) return rings;
  const PeriodicEvent& e = kHaloRingEvent;
  const double reach = std::hypot(width, height) * 0.62;
  // Rings exist from the first one on; no ring is already under way when the sky begins.
  const auto first = std::max(0.0, std::ceil((t - e.firstStart - e.duration) / e.period));
  // At t = 10, with rings every 6 s from 3 s, first is 0 and last is 1, giving ages 7 and 1.
  const double last = std::floor((t - e.firstStart) / e.period);
  for (double o = first; o <= last; ++o) {
    const double age = t - (e.firstStart + e.period * o);
    if (age >= 0 && age <= e.duration) rings.push_back(ringOfAge(reach, age));
  }
  return rings;
}

}  // namespace podem
