// How many of the run's 18 stars are still in the sky. The run session calls skyCount with its
// run time and starsRestored each step (an empty sky ends the run, the missing count sets the
// star bonus chance); the sky drawing calls it with sky time to leave the missing stars out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/star_restore.h"

namespace podem {

struct SkyCount {
  std::vector<std::string> lost;     // keys lost by now, in order of loss
  std::vector<std::string> missing;  // keys lost and not restored, in order of loss
  int alive = 0;
  int total = 0;

  bool isMissing(std::string_view key) const;

  // The star a restore under way brings back (lost[index]); nothing without a view or when a
  // surplus restore has no loss to bring back yet. The sky drawing leaves that star to the
  // restore animation.
  std::optional<std::string> returningKey(const std::optional<StarRestoreView>& view) const;
};

// Restores cancel the earliest losses first; a surplus covers later losses as they happen.
SkyCount skyCount(double t, int restored);

}  // namespace podem
