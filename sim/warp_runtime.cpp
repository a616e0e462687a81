/*
 * Keeps one eased bend per lane as a start value, a target and the run time of the last change.
 * Nothing is advanced per step: each read computes the intensity from the run time passed in.
 */
#include "sim/warp_runtime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "sim/effect_timing.h"

namespace podem {
namespace {

double intensityOf(const WarpLaneState& state, double runTime, const WarpConfig& config) {
  // A transition of zero or less counts as complete, which also avoids dividing by zero.
  const double r = config.transitionDuration > 0
                       ? std::clamp((runTime - state.at) / config.transitionDuration, 0.0, 1.0)
                       : 1;
  return state.from + (state.target - state.from) * smoothstep(r);
}

}  // namespace

WarpRuntime::WarpRuntime(const LaneList& lanes, const LaneList& warped) {
  for (Lane lane : lanes) {
    const double bent = std::find(warped.begin(), warped.end(), lane) != warped.end() ? 1 : 0;
    // Equal from and target values hold the intensity constant, whatever the run time, until the
    // first toggle.
    lanes_.push_back({lane, bent, bent, 0});
  }
}

std::size_t WarpRuntime::indexOf(Lane lane) const {
  const auto found =
      std::find_if(lanes_.begin(), lanes_.end(), [&](const WarpLaneState& s) { return s.lane == lane; });
  if (found == lanes_.end()) throw std::invalid_argument(std::string("Lane not in lane list: ") + laneName(lane));
  return static_cast<std::size_t>(found - lanes_.begin());
}

double WarpRuntime::intensity(Lane lane, double runTime, const WarpConfig& config) const {
  return intensityOf(lanes_[indexOf(lane)], runTime, config);
}

bool WarpRuntime::toggle(Lane lane, double runTime, const WarpConfig& config) {
  WarpLaneState& state = lanes_[indexOf(lane)];
  // This has to come first, as intensityOf reads the old target and time. A bend caught at 0.5 on
  // its way to 1 then eases back from 0.5 without a jump.
  state.from = intensityOf(state, runTime, config);
  state.target = 1 - state.target;
  state.at = runTime;
  return state.target == 1;
}

std::vector<WarpLaneView> WarpRuntime::view(double runTime, const WarpConfig& config) const {
  std::vector<WarpLaneView> views;
  for (const WarpLaneState& state : lanes_) {
    views.push_back({state.lane, state.target == 1, intensityOf(state, runTime, config)});
  }
  return views;
}

}  // namespace podem
