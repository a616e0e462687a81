#include "sim/autopilot.h"

#include <algorithm>
#include <vector>

namespace podem {
namespace {

constexpr double kStep = 1.0 / 60.0;
// How long before a strike the craft leaves: enough to clear the collision band, late enough
// to graze on the way out.
constexpr double kLeaveLead = 0.1;
// Extra time the lane switched to must stay clear after the switch has completed.
constexpr double kSettleTime = 0.15;
// Steps of look-ahead: longer than a hazard's telegraph, so every threat is in view.
constexpr int kHorizon = 84;

bool laneClosedDuring(const RunSnapshot& s, Lane lane, double from, double to) {
  return std::any_of(s.hazards.begin(), s.hazards.end(), [&](const Hazard& hazard) {
    return hazard.lane == lane && hazard.startTime <= to && hazard.endTime >= from;
  });
}

// The lane of the first pickup out, if any (a teleport is entered on its first mouth).
std::optional<Lane> pickupLane(const RunSnapshot& s) {
  for (const auto* list : {&s.bonuses, &s.slowmos, &s.rushes, &s.fires, &s.bolts, &s.teleports, &s.drifts,
                           &s.warps, &s.resonances, &s.shields, &s.reverses}) {
    if (!list->empty()) return list->front().lane;
  }
  return std::nullopt;
}

// Steps survived (the horizon when the craft is still playing at its end).
int rollout(const RunSession& session, bool tapNow) {
  RunSession copy = session.silentCopy();
  if (tapNow) copy.handlePrimaryInput(0);
  for (int step = 0; step < kHorizon; ++step) {
    copy.update(kStep);
    if (!copy.isPlaying()) return step;
    if (reflexWantsTap(copy.snapshot(), copy.config())) copy.handlePrimaryInput(0);
  }
  return kHorizon;
}

}  // namespace

bool reflexWantsTap(const RunSnapshot& s, const GameConfig& config) {
  if (s.state != RunState::Playing || s.player.isSwitching) return false;
  if (!s.currentPattern) {
    const auto lane = pickupLane(s);
    return lane && *lane != s.player.lane;
  }
  const double now = s.runTime;
  if (!laneClosedDuring(s, s.player.lane, now, now + kLeaveLead)) return false;
  const double arrival = now + config.player.transitionDuration + kSettleTime;
  return !laneClosedDuring(s, s.player.nextLane, now, arrival);
}

bool autopilotWantsTap(const RunSession& session) {
  const RunSnapshot s = session.snapshot();
  if (s.state != RunState::Playing || s.player.isSwitching) return false;
  if (!s.currentPattern) return reflexWantsTap(s, session.config());
  const int waiting = rollout(session, false);
  if (waiting == kHorizon) return false;
  return rollout(session, true) > waiting;
}

}  // namespace podem
