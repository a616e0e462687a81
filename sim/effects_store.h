// EffectsStore: the craft's trail and the shatter bursts of destroyed hazards, kept for the
// presentation. Both age with simulated time and are trimmed by count and age; slow motion
// uses a longer trail.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/lane.h"

namespace podem {

struct TrailPoint {
  double x = 0;
  double y = 0;
  double age = 0;
};

struct ShatterBurst {
  std::string id;
  Lane lane = Lane::Inner;
  double angle = 0;
  double angleWidth = 0;
  std::string cause;  // "burn" or "absorb"
  double age = 0;
};

enum class TrailRetention { Normal, SlowMotion };

class EffectsStore {
 public:
  explicit EffectsStore(double shatterDuration) : shatterDuration_(shatterDuration) {}

  void pushTrailPoint(double x, double y);
  void pushShatter(ShatterBurst burst);
  void age(double step);
  void setRetention(TrailRetention retention);
  void clear();
  std::vector<TrailPoint> trail() const { return {trail_.begin(), trail_.end()}; }
  std::vector<ShatterBurst> shatters() const { return {shatters_.begin(), shatters_.end()}; }

 private:
  void trim();

  double shatterDuration_;
  TrailRetention retention_ = TrailRetention::Normal;
  std::deque<TrailPoint> trail_;
  std::deque<ShatterBurst> shatters_;
};

}  // namespace podem
