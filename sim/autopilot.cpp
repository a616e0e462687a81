#include "sim/autopilot.h"

#include <algorithm>

namespace podem {
namespace {

// How long before a strike the craft leaves: enough to clear the collision band, late enough
// to graze on the way out.
constexpr double kLeaveLead = 0.1;
// Extra time the lane switched to must stay clear after the switch has completed.
constexpr double kSettleTime = 0.15;

bool laneClosedDuring(const RunSnapshot& s, Lane lane, double from, double to) {
  return std::any_of(s.hazards.begin(), s.hazards.end(), [&](const Hazard& hazard) {
    return hazard.lane == lane && hazard.startTime <= to && hazard.endTime >= from;
  });
}

}  // namespace

bool autopilotWantsTap(const RunSnapshot& s, const GameConfig& config) {
  if (s.state != RunState::Playing || s.player.isSwitching) return false;
  const double now = s.runTime;
  if (!laneClosedDuring(s, s.player.lane, now, now + kLeaveLead)) return false;
  const double arrival = now + config.player.transitionDuration + kSettleTime;
  return !laneClosedDuring(s, s.player.nextLane, now, arrival);
}

}  // namespace podem
