// WarpRuntime: which orbits are bent by warp pickups (or by the launch setting) and how far
// each bend has got. The bend is drawn only; gameplay uses nominal radii. The run session
// keeps it and publishes one WarpLaneView per lane as the snapshot's `warp`.
#pragma once

#include <cstddef>
#include <vector>

#include "core/game_config.h"
#include "core/lane.h"

namespace podem {

struct WarpLaneState {
  Lane lane = Lane::Inner;
  double from = 0;
  double target = 0;  // 0 straight, 1 warped
  double at = 0;      // run time of the last change
};

struct WarpLaneView {
  Lane lane = Lane::Inner;
  bool active = false;
  double intensity = 0;
};

class WarpRuntime {
 public:
  // Lanes in `warped` start (and stay, until a pickup) fully bent.
  WarpRuntime(const LaneList& lanes, const LaneList& warped);

  double intensity(Lane lane, double runTime, const WarpConfig& config) const;
  // Turns the lane's bend round from wherever it has got; true when it now bends.
  bool toggle(Lane lane, double runTime, const WarpConfig& config);
  std::vector<WarpLaneView> view(double runTime, const WarpConfig& config) const;

 private:
  std::size_t indexOf(Lane lane) const;

  std::vector<WarpLaneState> lanes_;
};

}  // namespace podem
