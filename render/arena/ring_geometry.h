#pragma once
// RingGeometry: the per-frame lane context (warp, resonance and plucks by lane position) and the radial
// displacements that bend an orbit. Every stroke that follows a lane — orbit tracks, hazards, the craft,
// pickups, HUD rings — asks it for the offset at its angle so they all ride the same shape.
#include <optional>
#include <string>
#include <vector>

namespace podem {

struct RingPluck {
  std::string kind;  // "death" or any other pluck kind
  double at = 0;     // run time of the pluck
  double angle = 0;
  double strength = 0;
};

struct RingLane {
  double warpIntensity = 0;
  std::optional<RingPluck> pluck;
};

class RingGeometry {
 public:
  std::vector<RingLane> lanes;    // by lane position, inner first
  double resonanceIntensity = 0;  // 0 unless resonance runs and string plucks are allowed
  bool deathActive = false;
  double deathElapsed = 0;

  double warpWave(double theta, double t, std::size_t lane) const;
  double resonanceWave(double theta, double t, std::size_t lane) const;
  double pluckWave(double theta, double t, std::size_t lane) const;
  double pluckOffset(double theta, double t, std::size_t lane) const { return pluckWave(theta, t, lane); }
  // Total displacement in pixels.
  double warpOffset(double theta, double t, double scale, std::size_t lane) const;
  bool orbitIsWarped(std::size_t lane) const;
  bool orbitIsBent(std::size_t lane, double t) const;

  // Segments of a bent ring between two angles: max(6, round(|to − from| / 2π × 96)).
  static int segmentCount(double from, double to);

 private:
  // Age of the lane's pluck at t; infinite when there is none or it has not started.
  double pluckAge(std::size_t lane, double t) const;
};

inline constexpr double kPluckLife = 1.68;  // four decay times of 0.42 s

}  // namespace podem
