/*
 * Computes how far a lane's stroke is pushed from its circle at a given angle and time. Three
 * waves, from warp, resonance and a pluck, are each 0 when their cause is absent; warpOffset adds
 * them and applies the scale once. The lane data must be filled in before any query, and nothing
 * here changes it.
 */
#include "render/arena/ring_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/angles.h"

namespace podem {
namespace {

constexpr double kPluckDecay = 0.42;

struct Lobe {
  double lobes;
  double weight;
  double rate;
  double phase;
};
// Whole lobe counts make the shape meet itself after a full turn, and the weights add up to 1, so
// the wave never exceeds its amplitude.
constexpr Lobe kWarpLobes[] = {{2, 0.5, 0.5, 0}, {3, 0.3, -0.37, 1.7}, {5, 0.2, 0.23, 4.1}};

}  // namespace

bool RingGeometry::orbitIsWarped(std::size_t lane) const {
  return lane < lanes.size() && lanes[lane].warpIntensity > 0;
}

// Even and odd lanes turn in opposite senses and are shifted by 2.3 radians per lane, so
// neighbouring rings don't bend alike. At intensity 1 the displacement stays within 6 before
// scaling.
double RingGeometry::warpWave(double theta, double t, std::size_t lane) const {
  if (!orbitIsWarped(lane)) return 0.0;
  double amplitude = 6.0 * lanes[lane].warpIntensity;
  double shift = 2.3 * static_cast<double>(lane);
  double sense = lane % 2 == 0 ? 1.0 : -1.0;
  double sum = 0;
  for (const Lobe& lobe : kWarpLobes) {
    sum += lobe.weight * std::sin(lobe.lobes * theta + lobe.rate * sense * t + lobe.phase + shift);
  }
  return sum * amplitude;
}

// A standing wave: the angle term fixes the nodes while the time term swings 7.5 times a second,
// with a weaker overtone at double both. Intensity above 1 adds nothing.
double RingGeometry::resonanceWave(double theta, double t, std::size_t lane) const {
  if (!std::isfinite(t) || resonanceIntensity <= 0) return 0.0;
  double i = static_cast<double>(lane);
  double s = theta - 0.37 * i;
  double a = kTau * 7.5 * t + 0.9 * i;
  return 3.6 * std::min(1.0, resonanceIntensity) *
         (0.8 * std::cos(5 * s) * std::cos(a) + 0.2 * std::cos(10 * s) * std::cos(2 * a));
}

// A death pluck is timed by deathElapsed, not by its own timestamp. Other plucks give a negative
// age before their start, which the callers reject.
double RingGeometry::pluckAge(std::size_t lane, double t) const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (lane >= lanes.size() || !lanes[lane].pluck) return kNever;
  const RingPluck& pluck = *lanes[lane].pluck;
  if (pluck.kind == "death") return deathActive ? deathElapsed : kNever;
  return t - pluck.at;
}

double RingGeometry::pluckWave(double theta, double t, std::size_t lane) const {
  double e = pluckAge(lane, t);
  // This check must precede the dereference below: a finite age implies that the lane exists and
  // has a pluck.
  if (!std::isfinite(e) || e < 0 || e > kPluckLife) return 0.0;
  const RingPluck& pluck = *lanes[lane].pluck;
  // Death may hit harder, up to 9 before the overtone and scale, against 3.6 for other kinds.
  double limit = pluck.kind == "death" ? 3.0 : 1.2;
  double amplitude = 3.0 * std::clamp(pluck.strength, 0.0, limit);
  double s = theta - pluck.angle;
  // The overtone has its own faster decay, so the sharp attack soon leaves only the five-lobed
  // swing.
  return amplitude * std::exp(-e / kPluckDecay) *
         (std::cos(5 * s) * std::cos(kTau * 9 * e) +
          0.35 * std::cos(10 * s) * std::cos(kTau * 18 * e) * std::exp(-e / 0.14));
}

double RingGeometry::warpOffset(double theta, double t, double scale, std::size_t lane) const {
  return (warpWave(theta, t, lane) + resonanceWave(theta, t, lane) + pluckWave(theta, t, lane)) * scale;
}

bool RingGeometry::orbitIsBent(std::size_t lane, double t) const {
  if (orbitIsWarped(lane) || resonanceIntensity > 0) return true;
  double e = pluckAge(lane, t);
  return std::isfinite(e) && e >= 0 && e < kPluckLife;
}

// A quarter turn gives 24 segments; very short arcs still get 6.
int RingGeometry::segmentCount(double from, double to) {
  double turns = std::abs(to - from) / kTau;
  return std::max(6, static_cast<int>(std::floor(turns * 96.0 + 0.5)));
}

}  // namespace podem
