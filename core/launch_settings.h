// LaunchSettings: the immutable record of the launch parameters, read once at start from flat
// key/value text pairs (store/launch_parameters). The application controller hands it to the run
// session (as its inspector options), to the renderer (as feature flags) and to the engine frame
// settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace podem {

// Later pairs win over earlier ones.
using LaunchPairs = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kDemoSeed = "podem-demo";

struct LaunchSettings {
  bool debug = false;
  std::string seed = kDemoSeed;
  std::optional<std::string> forcedPatternId;
  int orbitCount = 3;
  std::vector<std::string> driftLanes;
  std::optional<std::string> forcedPickup;
  bool forceRichBonus = false;
  bool forceStarBonus = false;
  bool fastGlow = false;
  bool orbitBreath = false;
  bool orbitEcho = true;
  std::vector<std::string> orbitWarpLanes;
  bool aurora = true;
  bool comets = false;
  bool saucer = true;
  bool eyes = false;
  bool stringPluck = true;
  bool halo = false;
  bool fog = true;
  double skyOffset = 0;
  bool noGpuPasses = false;
  bool perf = false;
  bool perfSync = false;
  std::optional<int> bestScore;
  std::optional<int> signPlace;
  std::optional<int> signalStep;
  std::optional<int> glowBands;
  std::optional<double> pixelCap;
  std::optional<double> maxAspect;
  bool crt = true;
  std::vector<std::string> heldEffects;

  // Not launch keys of their own. freshSeed: "seed" was exactly "0", so the seed was drawn
  // from the launch time and the controller announces it. orbitsGiven: "orbits" was given with
  // any value, so the controller prefers orbitCount until the menu changes it. reportingOff:
  // "debug", "seed" or "pattern" was given at all, which switches remote reporting off.
  bool freshSeed = false;
  bool orbitsGiven = false;
  bool reportingOff = false;
};

// The safe-area override given by the "inset" key: the four sides, in window units.
struct InsetOverride {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;
};

}  // namespace podem
