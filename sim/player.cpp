/*
 * A switch is under way exactly while the lane and the target lane differ; there is no separate
 * flag to keep in step. switchLane sets a new target and the two radii, update eases the radius
 * between them, and arrival makes the lanes equal again. forceLane skips the easing and cancels a
 * running switch.
 */
#include "sim/player.h"

#include <algorithm>
#include <utility>

namespace podem {

// The transition radii copy radius_, so radius_ must stay declared before them in the class.
Player::Player(double angle, Lane lane, LaneList lanes, double angularSpeed, const PlayerConfig& config)
    : lanes_(std::move(lanes)),
      config_(config),
      angle_(angle),
      lane_(lane),
      targetLane_(lane),
      radius_(laneRadius(lane, config)),
      angularSpeed_(angularSpeed),
      transitionStartRadius_(radius_),
      transitionTargetRadius_(radius_) {}

bool Player::switchLane() {
  if (isSwitching()) return false;
  const LaneSwitch next = switchingRule(lane_, pendulumDirection_, lanes_);
  targetLane_ = next.lane;
  pendulumDirection_ = next.direction;
  transitionElapsed_ = 0;
  transitionStartRadius_ = radius_;
  transitionTargetRadius_ = laneRadius(targetLane_, config_);
  return true;
}

void Player::update(double step) {
  angle_ += angularSpeed_ * step;
  if (!isSwitching()) return;
  // Capping the elapsed time lets p reach exactly 1 and never overshoot the target radius.
  transitionElapsed_ = std::min(config_.transitionDuration, transitionElapsed_ + step);
  const double p = transitionElapsed_ / config_.transitionDuration;
  // The easing starts and ends gently: at p = 0.25 the craft has covered 0.0625 × 2.5, about 16%
  // of the way.
  radius_ =
      transitionStartRadius_ + (transitionTargetRadius_ - transitionStartRadius_) * (p * p) * (3 - 2 * p);
  // The lane changes only on arrival, so until then lane() still gives the orbit the craft left.
  if (p >= 1) {
    lane_ = targetLane_;
    radius_ = transitionTargetRadius_;
  }
}

void Player::forceLane(Lane lane) {
  lane_ = targetLane_ = lane;
  pendulumDirection_ = 1;
  transitionElapsed_ = 0;
  radius_ = transitionStartRadius_ = transitionTargetRadius_ = laneRadius(lane, config_);
}

Lane Player::laneAfterArrival() const {
  return switchingRule(targetLane_, pendulumDirection_, lanes_).lane;
}

double Player::transitionPhase() const {
  return isSwitching() ? std::min(1.0, transitionElapsed_ / config_.transitionDuration) : 1.0;
}

PlayerSnapshot Player::snapshot() const {
  PlayerSnapshot view;
  view.nextLane = switchingRule(lane_, pendulumDirection_, lanes_).lane;
  view.angle = angle_;
  view.radius = radius_;
  view.lane = lane_;
  view.targetLane = targetLane_;
  view.transitionPhase = transitionPhase();
  view.isSwitching = isSwitching();
  return view;
}

}  // namespace podem
