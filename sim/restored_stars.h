// RestoredStars: the stars a run's star bonuses have put back in the sky, and the latest
// restore while its animation plays. With the sky model's count it answers how many stars are
// missing and whether the sky is empty (which ends the run). Part of a run's state
// (RunProgress); the pickup collector restores, the run session ages it and checks the sky.
#pragma once

#include <cstddef>
#include <optional>

#include "core/lane.h"
#include "sky/star_restore.h"

namespace podem {

class RestoredStars {
 public:
  // Puts one star back, remembering where the star bonus was taken; the restore made.
  const StarRestore& restore(Lane lane, double angle, double runTime);
  // Forgets the latest restore once its animation is over.
  void age(double runTime);

  int count() const { return count_; }
  const std::optional<StarRestore>& latest() const { return latest_; }
  std::size_t missing(double runTime) const;
  bool skyEmpty(double runTime) const;

 private:
  int count_ = 0;
  std::optional<StarRestore> latest_;
};

}  // namespace podem
