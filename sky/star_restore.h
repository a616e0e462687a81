// A star put back by a star bonus: the run session's record of the latest restore, and the
// progress of its animation (the star flying from the pickup back to its place, then
// blooming). The sky drawing reads the view; the returning star is lost[index] of the count.
#pragma once

#include <optional>

#include "core/lane.h"

namespace podem {

inline constexpr double kStarRestoreTravel = 0.75;
inline constexpr double kStarRestoreBloom = 0.9;
// The session drops its restore record this long after the restore.
inline constexpr double kStarRestoreDuration = kStarRestoreTravel + kStarRestoreBloom;

struct StarRestore {
  int index = 0;            // stars restored before this one
  Lane lane = Lane::Inner;  // where the star bonus was taken
  double angle = 0;         // angle of the pickup
  double at = 0;            // run time of the restore
};

struct StarRestoreView {
  int index = 0;
  Lane lane = Lane::Inner;
  double angle = 0;
  double travel = 0;   // 0 … 1, flight from the pickup to the star's place
  double settled = 0;  // 0 … 1, after arrival
  double bloom = 0;    // 0 … 1, the flash on arrival
};

// Nothing without a record, before it, or once its animation is over.
std::optional<StarRestoreView> starRestoreView(const std::optional<StarRestore>& restore, double runTime);

}  // namespace podem
