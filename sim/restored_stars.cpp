/*
 * The count of restored stars feeds the sky model together with the run time, while the latest
 * restore serves only its animation.
 */
#include "sim/restored_stars.h"

#include "sky/sky_count.h"

namespace podem {

const StarRestore& RestoredStars::restore(Lane lane, double angle, double runTime) {
  // The index is the count before this restore, so the first star gets 0.
  latest_ = StarRestore{.index = count_, .lane = lane, .angle = angle, .at = runTime};
  count_ += 1;
  return *latest_;
}

void RestoredStars::age(double runTime) {
  if (latest_ && runTime - latest_->at > kStarRestoreDuration) latest_.reset();
}

std::size_t RestoredStars::missing(double runTime) const {
  return skyCount(runTime, count_).missing.size();
}

bool RestoredStars::skyEmpty(double runTime) const {
  return skyCount(runTime, count_).alive <= 0;
}

}  // namespace podem
