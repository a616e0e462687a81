/*
 * Builds a new list of aged survivors in their original order, working on copies so the input
 * stays unchanged.
 */
#include "sim/score_popup.h"

namespace podem {

std::vector<ScorePopup> agePopups(const std::vector<ScorePopup>& popups, double step, double maxAge) {
  std::vector<ScorePopup> result;
  result.reserve(popups.size());
  for (ScorePopup popup : popups) {
    popup.age += step;
    if (popup.age < maxAge) result.push_back(popup);
  }
  return result;
}

}  // namespace podem
