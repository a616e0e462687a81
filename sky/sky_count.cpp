/*
 * Splits the run's losses at a time into those that have happened and those no restore has
 * cancelled. Both lists keep the order of loss, which lets a restore's index point straight into
 * the lost list.
 */
#include "sky/sky_count.h"

#include <algorithm>

#include "sky/sky_star.h"
#include "sky/star_loss.h"

namespace podem {

bool SkyCount::isMissing(std::string_view key) const {
  return std::find(missing.begin(), missing.end(), key) != missing.end();
}

std::optional<std::string> SkyCount::returningKey(const std::optional<StarRestoreView>& view) const {
  if (!view || view->index < 0 || static_cast<std::size_t>(view->index) >= lost.size()) return std::nullopt;
  return lost[static_cast<std::size_t>(view->index)];
}

SkyCount skyCount(double t, int restored) {
  SkyCount count;
  for (StarLoss& loss : starLosses(t)) {
    // The list also holds events that have begun but not ended, so a star counts as lost only once
    // its own time is reached.
    if (loss.at <= t) count.lost.push_back(std::move(loss.key));
  }
  // With 3 losses and 5 restores, 3 are cancelled; a fourth loss is then cancelled as soon as it
  // happens.
  const auto cancelled =
      static_cast<std::size_t>(std::clamp<long long>(restored, 0, static_cast<long long>(count.lost.size())));
  count.missing.assign(count.lost.begin() + static_cast<std::ptrdiff_t>(cancelled), count.lost.end());
  count.total = kRunStarCount;
  count.alive = kRunStarCount - static_cast<int>(count.missing.size());
  return count;
}

}  // namespace podem
