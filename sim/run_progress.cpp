/*
 * Builds a fresh run from its setup and holds the score and speed sums that several parts of the
 * run share.
 */
#include "sim/run_progress.h"

#include <numbers>
#include <utility>

namespace podem {
namespace {

constexpr double kStartAngle = -std::numbers::pi / 2;

}  // namespace

// The lane list must not be empty, because the craft starts on its first entry.
RunProgress::RunProgress(const GameConfig& config, const RunSetup& setup, int bestAtStart)
    : startBest(bestAtStart),
      generator(setup.lanes, setup.seed, config, setup.forcedPatternIds),
      player(kStartAngle, setup.lanes.front(), setup.lanes, config.player.baseAngularSpeed, config.player),
      effects(config.hazards.shatterDuration),
      arbiter(setup.seed, config.generationSalt, setup.forcedPickup),
      powerUps(config.shield),
      arena(setup.lanes, setup.driftingAtLaunch, setup.warpedAtLaunch) {}

// The payload is taken by value, and any score fields already in it are overwritten.
JsonValue RunProgress::scorePayload(JsonValue payload) const {
  payload["score"] = score;
  payload["progressionScore"] = progressionScore;
  return payload;
}

DifficultyState RunProgress::difficulty(const GameConfig& config) const {
  return podem::difficulty(progressionScore, config);
}

void RunProgress::refreshAngularSpeed(const GameConfig& config) {
  // The player stores the result, so this must run again after the progression score or the flip
  // changes. A negative speed sign makes the craft circle the other way.
  player.setAngularSpeed(config.player.baseAngularSpeed * difficulty(config).speedMultiplier *
                         reverseView(arena.reverse(), config.reverse).speedSign);
}

CraftPosition RunProgress::craftPosition() const {
  return {.angle = player.angle(), .radius = player.radius(), .angularSpeed = player.angularSpeed()};
}

void RunProgress::payPoints(int points, const char* popupKind, double angle, double radius) {
  // Only the score grows: difficulty reads progressionScore, so these points do not speed the
  // craft up.
  score += points;
  scorePopups.push_back({.points = points, .kind = popupKind, .angle = angle, .radius = radius, .age = 0});
}

}  // namespace podem
