// ArenaChangers: what the arena-changing pickups have done to a run — the craft's direction of
// travel and its flip (reverse), the bent orbits (warp), the sweeping orbits (drift) and the
// wave left by the last teleport. Part of a run's state (RunProgress); the run session steps it,
// the pickup collector changes it and the snapshot publishes its views.
#pragma once

#include "core/game_config.h"
#include "core/lane.h"
#include "sim/reverse_runtime.h"
#include "sim/timed_effect_view.h"
#include "sim/warp_runtime.h"

namespace podem {

// A direction flip: the direction of travel before and after.
struct DirectionFlip {
  int from = 1;
  int to = -1;
};

class ArenaChangers {
 public:
  // Lanes named at launch start sweeping (drift) or bent (warp).
  ArenaChangers(const LaneList& lanes, const LaneList& driftingAtLaunch, const LaneList& warpedAtLaunch);

  // A drift pickup toggles a lane, so a lane named at launch stops sweeping after one.
  bool laneSweeps(Lane lane) const;
  // The sweeping lanes among these, in their order.
  LaneList sweepingLanes(const LaneList& lanes) const;
  // True when the lane sweeps afterwards.
  bool toggleDrift(Lane lane);
  // True when the lane bends afterwards.
  bool toggleWarp(Lane lane, double runTime, const WarpConfig& config) { return warp_.toggle(lane, runTime, config); }
  std::vector<WarpLaneView> warpView(double runTime, const WarpConfig& config) const {
    return warp_.view(runTime, config);
  }

  DirectionFlip flip();
  void advanceFlip(double h, const ReverseConfig& config) { reverse_ = podem::advanceFlip(reverse_, h, config); }
  bool flipping(const ReverseConfig& config) const { return reverseView(reverse_, config).flipping; }
  const ReverseRuntime& reverse() const { return reverse_; }

  void teleported() { teleportWaveAge_ = 0; }
  void ageTeleportWave(double dt, const TeleportConfig& config);
  // Since the last teleport, at most the arrival wave's length.
  double teleportWaveAge(const TeleportConfig& config) const;

 private:
  LaneList driftingAtLaunch_;
  LaneList driftingLanes_;  // toggled by drift pickups: an odd number of times
  WarpRuntime warp_;
  ReverseRuntime reverse_;
  double teleportWaveAge_ = kNever;
};

}  // namespace podem
