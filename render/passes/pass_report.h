// The disturbance and fog states the renderer keeps for the diagnostic console, and their
// reports as one line of JSON text ("never ran" before the first attempt, "flag is off" when the
// launch flags keep the pass from running at all). The console prints them as podemCrt and
// podemFog.
#pragma once

#include <optional>
#include <string>

namespace podem {

struct CrtState {
  double presence = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  bool craft = false;  // a saucer exempts its area
  int beams = 0;
  bool applied = false;
};

struct FogState {
  double presence = 0;
  double radius = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  bool applied = false;
  std::string path = "none";  // "none" or "gl"
};

inline constexpr const char* kFlagIsOff = "flag is off";
inline constexpr const char* kNeverRan = "never ran";

std::string crtReportText(const std::optional<CrtState>& state, bool allowed);
std::string fogReportText(const std::optional<FogState>& state, bool allowed);

}  // namespace podem
