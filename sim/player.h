// Player: the craft. It circles the centre without stopping, and each accepted tap starts a
// fixed-time switch to the next orbit in the pendulum order (taps while switching are lost,
// never queued). The run session owns it, sets its angular speed every step and moves it by
// the step's simulated time; PlayerSnapshot is its read-only view for presentation.
#pragma once

#include "core/game_config.h"
#include "core/lane.h"

namespace podem {

struct PlayerSnapshot {
  Lane nextLane = Lane::Inner;
  double angle = 0;
  double radius = 0;
  Lane lane = Lane::Inner;
  Lane targetLane = Lane::Inner;
  double transitionPhase = 1;
  bool isSwitching = false;
};

class Player {
 public:
  Player(double angle, Lane lane, LaneList lanes, double angularSpeed, const PlayerConfig& config);

  // Refused (false) while a switch is under way.
  bool switchLane();
  void update(double step);
  void nudgeAngle(double delta) { angle_ += delta; }
  void forceLane(Lane lane);
  // Where the next tap will lead once the craft has arrived.
  Lane laneAfterArrival() const;
  PlayerSnapshot snapshot() const;

  bool isSwitching() const { return lane_ != targetLane_; }
  double transitionPhase() const;
  double angle() const { return angle_; }
  void setAngle(double angle) { angle_ = angle; }
  double radius() const { return radius_; }
  Lane lane() const { return lane_; }
  Lane targetLane() const { return targetLane_; }
  int pendulumDirection() const { return pendulumDirection_; }
  double angularSpeed() const { return angularSpeed_; }
  void setAngularSpeed(double speed) { angularSpeed_ = speed; }

 private:
  LaneList lanes_;
  PlayerConfig config_;
  double angle_;
  Lane lane_;
  Lane targetLane_;
  int pendulumDirection_ = 1;
  double radius_;
  double angularSpeed_;
  double transitionElapsed_ = 0;
  double transitionStartRadius_;
  double transitionTargetRadius_;
};

}  // namespace podem
