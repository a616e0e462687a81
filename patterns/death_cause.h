// Death causes: the fixed vocabulary of codes a death is classified into, each with its
// category, and `classify`, which turns the circumstances of a death into one code. The code
// travels in the "death" and "run_end" events, the snapshot and the run record.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace podem {

struct DeathCircumstances {
  std::vector<std::string> validationReasons;
  std::optional<double> frameStallMs;
  std::optional<bool> transitionCollision;
  std::optional<double> inputMargin;
  bool chainStepFailed = false;
  std::optional<std::string> expectedAction;  // "T" or "WAIT"
  std::optional<std::string> actualAction;    // "T" or "NONE"
  std::optional<bool> routeValid;
};

struct DeathDescription {
  std::string reason;
  std::string category;
};

std::string classify(const DeathCircumstances& circumstances);

// The code with its category ("generator", "collision", "skill", "technical", "diagnostic");
// an unknown code describes as "diagnostic".
DeathDescription describe(const std::string& code);

}  // namespace podem
