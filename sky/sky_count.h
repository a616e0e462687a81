// How many of the run's 18 stars are still in the sky. The run session calls skyCount with its
// run time and starsRestored each step (an empty sky ends the run, the missing count sets the
// star bonus chance); the sky drawing calls it with sky time to leave the missing stars out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace podem {

struct SkyCount {
  std::vector<std::string> lost;     // keys lost by now, in order of loss
  std::vector<std::string> missing;  // keys lost and not restored, in order of loss
  int alive = 0;
  int total = 0;

  bool isMissing(std::string_view key) const;
};

// Restores cancel the earliest losses first; a surplus covers later losses as they happen.
SkyCount skyCount(double t, int restored);

}  // namespace podem
