/*
 * Holds the state behind the drift, warp, reverse and teleport pickups. Drift is kept as two
 * lists, the lanes named at launch and the lanes toggled since, and a lane sweeps when it is in
 * exactly one of them.
 */
#include "sim/arena_changers.h"

#include <algorithm>

namespace podem {
namespace {

bool contains(const LaneList& lanes, Lane lane) {
  return std::find(lanes.begin(), lanes.end(), lane) != lanes.end();
}

}  // namespace

ArenaChangers::ArenaChangers(const LaneList& lanes, const LaneList& driftingAtLaunch,
                             const LaneList& warpedAtLaunch)
    : driftingAtLaunch_(driftingAtLaunch), warp_(lanes, warpedAtLaunch) {}

bool ArenaChangers::laneSweeps(Lane lane) const {
  return contains(driftingAtLaunch_, lane) != contains(driftingLanes_, lane);
}

LaneList ArenaChangers::sweepingLanes(const LaneList& lanes) const {
  LaneList sweeping;
  for (Lane lane : lanes) {
    if (laneSweeps(lane)) sweeping.push_back(lane);
  }
  return sweeping;
}

// A second toggle erases the entry, so toggling adds no duplicates and membership means an odd
// number of toggles.
bool ArenaChangers::toggleDrift(Lane lane) {
  const auto found = std::find(driftingLanes_.begin(), driftingLanes_.end(), lane);
  if (found != driftingLanes_.end()) {
    driftingLanes_.erase(found);
  } else {
    driftingLanes_.push_back(lane);
  }
  return laneSweeps(lane);
}

DirectionFlip ArenaChangers::flip() {
  const int from = reverse_.direction;
  reverse_ = flipDirection(reverse_);
  return {.from = from, .to = reverse_.direction};
}

void ArenaChangers::ageTeleportWave(double dt, const TeleportConfig& config) {
  teleportWaveAge_ = std::min(teleportWaveAge_ + dt, config.arriveWaveDuration);
}

double ArenaChangers::teleportWaveAge(const TeleportConfig& config) const {
  // Capped here as well, because the stored age starts at kNever and may be read before the first
  // ageing step.
  return std::min(teleportWaveAge_, config.arriveWaveDuration);
}

}  // namespace podem
