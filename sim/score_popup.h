// ScorePopup: the short-lived "+N" shown where points were earned. The session appends them,
// ages them by the simulated step and drops them after `graze.flashDuration`.
#pragma once

#include <string>
#include <vector>

namespace podem {

struct ScorePopup {
  int points = 0;
  std::string kind;  // "graze", "burn", "pattern", "bonus", "star", "warp", "drift", ...
  double angle = 0;
  double radius = 0;
  double age = 0;
};

// Ages every popup by the step and drops those at least maxAge old.
std::vector<ScorePopup> agePopups(const std::vector<ScorePopup>& popups, double step, double maxAge);

}  // namespace podem
