/*
 * Keeps trail points and shatter bursts in queues, oldest first, and trims them as they age.
 */
#include "sim/effects_store.h"

#include <cstddef>
#include <utility>

namespace podem {
namespace {

struct RetentionLimits {
  std::size_t maxPoints;
  double maxAge;
};

RetentionLimits limitsFor(TrailRetention retention) {
  return retention == TrailRetention::SlowMotion ? RetentionLimits{36, 0.55} : RetentionLimits{18, 0.28};
}

}  // namespace

void EffectsStore::pushTrailPoint(double x, double y) {
  trail_.push_back({x, y, 0});
  trim();
}

void EffectsStore::pushShatter(ShatterBurst burst) {
  // Starting at age 0 keeps the queue ordered by age, which trim relies on.
  burst.age = 0;
  shatters_.push_back(std::move(burst));
}

void EffectsStore::age(double step) {
  for (auto& point : trail_) point.age += step;
  for (auto& burst : shatters_) burst.age += step;
  trim();
}

void EffectsStore::setRetention(TrailRetention retention) {
  retention_ = retention;
  // Returning to normal retention shortens a long trail at once, from up to 36 points to 18.
  trim();
}

void EffectsStore::clear() {
  trail_.clear();
  shatters_.clear();
}

// Checking the front is enough, since entries join at the back and age by equal steps.
void EffectsStore::trim() {
  const RetentionLimits limits = limitsFor(retention_);
  while (!trail_.empty() && (trail_.size() > limits.maxPoints || trail_.front().age > limits.maxAge)) {
    trail_.pop_front();
  }
  while (!shatters_.empty() && shatters_.front().age > shatterDuration_) shatters_.pop_front();
}

}  // namespace podem
