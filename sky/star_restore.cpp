/*
 * Turns a restore record and the run time into animation progress, with the flight first and the
 * bloom after it.
 */
#include "sky/star_restore.h"

#include <algorithm>
#include <cmath>

#include "sky/sky_math.h"

namespace podem {

std::optional<StarRestoreView> starRestoreView(const std::optional<StarRestore>& restore, double runTime) {
  if (!restore) return std::nullopt;
  const double i = runTime - restore->at;
  // Written as a negated range so that a NaN time also gives no view.
  if (!(i >= 0 && i <= kStarRestoreDuration)) return std::nullopt;
  StarRestoreView view;
  view.index = restore->index;
  view.lane = restore->lane;
  view.angle = restore->angle;
  view.travel = std::min(1.0, i / kStarRestoreTravel);
  view.settled = sky::clamp01((i - kStarRestoreTravel) / kStarRestoreBloom);
  // The power of 0.7 brings the flash's peak forward, to about 0.33 s after arrival instead of
  // 0.45 s.
  view.bloom = view.travel < 1 ? 0 : sky::sineArch(std::min(1.0, std::pow(view.settled, 0.7)), 1.5);
  return view;
}

}  // namespace podem
