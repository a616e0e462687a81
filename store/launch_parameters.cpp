/*
 * Turns the launch pairs into typed settings, replacing absent or unusable values with defaults or
 * empty results instead of failing. readLaunchSettings first folds the pairs into a map, and two
 * readers then fill separate groups of fields from it: one for play and inspection, one for
 * visuals. Small helpers look up a key, check its text or range and return an optional, so the
 * readers mostly choose limits and fallbacks. The inset override is read from the pairs on its own
 * path.
 */
#include "store/launch_parameters.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>

#include "core/lane.h"
#include "core/number_text.h"

namespace podem {

namespace {

constexpr std::array<const char*, 11> kPickupKinds = {
    "bonus", "shield", "reverse", "fire", "bolt", "slowmo", "rush", "teleport", "drift", "warp", "resonance"};

constexpr std::array<const char*, 3> kHoldableEffects = {"slowmo", "fire", "rush"};

struct SkyMoment {
  const char* name;
  double time;
};

constexpr std::array<SkyMoment, 7> kSkyMoments = {{{"halo", 8},
                                                   {"fall", 6.75},
                                                   {"comet", 14.2},
                                                   {"aurora", 27.5},
                                                   {"saucer", 52.35},
                                                   {"eyes", 42.25},
                                                   {"fog", 36.5}}};

using PairMap = std::map<std::string, std::string, std::less<>>;

std::string_view trim(std::string_view text) {
  while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits at commas and trims the parts. Empty parts are kept: empty text gives one empty part, and
// `1,,2` gives three. The parts are views into the given text, so that text has to outlive them.
std::vector<std::string_view> splitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t comma = text.find(',');
    parts.push_back(trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// A template because the names come both as arrays of C strings and as a vector of strings. The
// match is exact, including case.
template <typename Names>
bool isOneOf(std::string_view text, const Names& names) {
  return std::any_of(names.begin(), names.end(), [&](const auto& name) { return text == name; });
}

std::optional<std::string> lastValue(const PairMap& values, std::string_view key) {
  // The map's transparent comparator lets a string view be looked up without building a string
  // first.
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

bool exactly(const PairMap& values, std::string_view key, std::string_view wanted) {
  auto value = lastValue(values, key);
  return value && *value == wanted;
}

std::optional<int> integerIn(const PairMap& values, std::string_view key, int low, int high) {
  auto value = lastValue(values, key);
  if (!value) return std::nullopt;
  auto number = readLeadingInteger(*value);
  // Out-of-range numbers are refused, not clamped: `signal=17` with an upper limit of 16 leaves
  // the setting absent. The check also keeps the cast below within the range of int.
  if (!number || !std::isfinite(*number) || *number < low || *number > high) return std::nullopt;
  return static_cast<int>(*number);
}

std::optional<double> decimalIn(const PairMap& values, std::string_view key, double low, double high) {
  auto value = lastValue(values, key);
  if (!value) return std::nullopt;
  auto number = readLeadingDecimal(*value);
  if (!number || !std::isfinite(*number) || *number < low || *number > high) return std::nullopt;
  return *number;
}

std::vector<std::string> laneList(const PairMap& values, std::string_view key, int orbitCount) {
  std::vector<std::string> lanes;
  auto value = lastValue(values, key);
  if (!value) return lanes;
  const LaneList available = lanesForOrbitCount(orbitCount);
  for (std::string_view element : splitCommas(*value)) {
    auto number = readLeadingInteger(element);
    // A bad element is skipped and the rest of the list still counts. With two lanes available,
    // `2,9,2` gives one name: 9 is out of range and the second 2 is a repeat. The check also
    // ensures that laneByNumber is asked for a number within the available lanes before its result
    // is dereferenced.
    if (!number || *number < 1 || *number > static_cast<double>(available.size())) continue;
    std::string lane = laneName(*laneByNumber(static_cast<int>(*number), available));
    if (std::find(lanes.begin(), lanes.end(), lane) == lanes.end()) lanes.push_back(lane);
  }
  return lanes;
}

std::vector<std::string> heldEffectList(const PairMap& values) {
  std::vector<std::string> effects;
  auto value = lastValue(values, "hold");
  if (!value) return effects;
  for (std::string_view element : splitCommas(*value)) {
    if (!isOneOf(element, kHoldableEffects)) continue;
    std::string effect(element);
    // Keeps the first mention, in typed order: `rush,fire,rush` gives rush, then fire.
    if (std::find(effects.begin(), effects.end(), effect) == effects.end()) effects.push_back(effect);
  }
  return effects;
}

std::string base36(std::uint64_t value) {
  constexpr const char* kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  // Digits come out lowest first, so they are inserted at the front: 40 leaves remainder 4, then
  // 1, giving `14`. The loop body runs at least once so that 0 gives `0` and not empty text.
  do {
    text.insert(text.begin(), kDigits[value % 36]);
    value /= 36;
  } while (value > 0);
  return text;
}

std::string freshSeed(double launchTimeMs) {
  // A negative or non-finite time counts as 0, and fractions are cut off: 1000.9 becomes 1000 and
  // gives `run-rs`.
  double whole = std::isfinite(launchTimeMs) ? std::floor(std::max(launchTimeMs, 0.0)) : 0.0;
  whole = std::min(whole, 9.0e18);  // far beyond any clock, but keeps the conversion defined
  return "run-" + base36(static_cast<std::uint64_t>(whole));
}

std::string readSeed(const PairMap& values, double launchTimeMs) {
  auto value = lastValue(values, "seed");
  if (!value || value->empty()) return kDemoSeed;
  // Only the exact text `0` asks for a fresh seed; `00` is used as an ordinary seed text.
  if (*value == "0") return freshSeed(launchTimeMs);
  return *value;
}

double readSkyOffset(const PairMap& values) {
  auto value = lastValue(values, "skyAt");
  if (!value || value->empty()) return 0;
  // Moment names are tried before numbers, so `saucer` gives 52.35. Text that is neither a name
  // nor a positive finite number gives 0.
  if (auto moment = skyMomentTime(*value)) return *moment;
  auto number = readLeadingDecimal(*value);
  return number && std::isfinite(*number) && *number > 0 ? *number : 0;
}

// Returns the value unchanged when the given test accepts it, else nothing, so a misspelt name
// acts like an absent key.
template <typename Accept>
std::optional<std::string> keptIf(const PairMap& values, std::string_view key, Accept accept) {
  auto value = lastValue(values, key);
  if (value && accept(*value)) return value;
  return std::nullopt;
}

// Features that are on by default turn off only for the exact text `0`, and those off by default
// turn on only for their exact value. So `fog=off` leaves the fog on, and `comets=true` leaves the
// comets off.
void readVisuals(const PairMap& values, LaunchSettings& settings) {
  settings.fastGlow = exactly(values, "glow", "fast");
  settings.orbitBreath = exactly(values, "breath", "1");
  settings.orbitEcho = !exactly(values, "echo", "0");
  settings.aurora = !exactly(values, "aurora", "0");
  settings.comets = exactly(values, "comets", "1");
  settings.saucer = !exactly(values, "saucer", "0");
  settings.eyes = exactly(values, "eyes", "1");
  settings.stringPluck = !exactly(values, "string", "0");
  settings.halo = exactly(values, "halo", "1");
  settings.fog = !exactly(values, "fog", "0");
  settings.skyOffset = readSkyOffset(values);
  settings.noGpuPasses = exactly(values, "nogl", "1");
  // The bare key is enough here: an empty value or `sync` turns the timing on, and only `0` keeps
  // it off.
  settings.perf = values.count("perf") > 0 && !exactly(values, "perf", "0");
  settings.perfSync = exactly(values, "perf", "sync");
  settings.signalStep = integerIn(values, "signal", 1, 16);
  settings.glowBands = integerIn(values, "soft", 1, 32);
  settings.pixelCap = decimalIn(values, "px", 0.5, 4);
  settings.maxAspect = decimalIn(values, "aspect", 1.35, 3);
  settings.crt = !exactly(values, "crt", "0");
}

void readInspector(const PairMap& values, double launchTimeMs, const std::vector<std::string>& patternIds,
                   LaunchSettings& settings) {
  settings.debug = exactly(values, "debug", "1");
  settings.seed = readSeed(values, launchTimeMs);
  // Uses the same exact test as readSeed, so the flag is set just when the seed was drawn from the
  // launch time.
  settings.freshSeed = exactly(values, "seed", "0");
  settings.forcedPatternId =
      keptIf(values, "pattern", [&](std::string_view id) { return isOneOf(id, patternIds); });
  // Has to be set before the two lane lists below, which use it to decide which lane numbers
  // exist.
  settings.orbitCount =
      integerIn(values, "orbits", 2, static_cast<int>(lanesForOrbitCount(3).size())).value_or(3);
  // Records that the key was present, whatever its value: `orbits=7` falls back to 3 orbits but
  // still counts as given.
  settings.orbitsGiven = values.count("orbits") > 0;
  settings.driftLanes = laneList(values, "drift", settings.orbitCount);
  settings.orbitWarpLanes = laneList(values, "warp", settings.orbitCount);
  settings.forcedPickup =
      keptIf(values, "force", [](std::string_view kind) { return isOneOf(kind, kPickupKinds); });
  settings.forceRichBonus = exactly(values, "rich", "1");
  settings.forceStarBonus = exactly(values, "star", "1");
  settings.heldEffects = heldEffectList(values);
  // Scores and places are ints everywhere else; larger values cannot be honoured.
  settings.bestScore = integerIn(values, "best", 0, INT_MAX);
  settings.signPlace = integerIn(values, "sign", 0, INT_MAX);
  // Presence alone decides this, so even `debug=0` turns reporting off.
  settings.reportingOff = values.count("debug") + values.count("seed") + values.count("pattern") > 0;
}

}  // namespace

LaunchSettings readLaunchSettings(const LaunchPairs& pairs, double launchTimeMs,
                                  const std::vector<std::string>& patternIds) {
  PairMap values;
  // Later pairs replace earlier ones: `orbits=2 orbits=3` plays with 3.
  for (const auto& [key, value] : pairs) values[key] = value;
  LaunchSettings settings;
  readInspector(values, launchTimeMs, patternIds, settings);
  readVisuals(values, settings);
  return settings;
}

std::string freshSeedLine(const std::string& seed) {
  return "[podem] seed=" + seed + " \u2014 put it in the address bar to play this run again";
}

std::optional<InsetOverride> readInsetOverride(const LaunchPairs& pairs) {
  std::optional<std::string> value;
  for (const auto& [key, text] : pairs) {
    if (key == "inset") value = text;
  }
  if (!value) return std::nullopt;
  std::vector<double> sides;
  for (std::string_view element : splitCommas(*value)) {
    auto number = readLeadingDecimal(element);
    // Rejected elements are dropped and the later ones move up, so `10,-1,20` is read as the two
    // values 10 and 20.
    if (number && std::isfinite(*number) && *number >= 0) sides.push_back(*number);
  }
  // The sides go in the order top, right, bottom, left, and missing ones are copied from the
  // opposite side, or from the top when only one is given. `10,20` gives 10, 20, 10, 20, and
  // `10,20,30` gives 10, 20, 30, 20. Values after the fourth are ignored.
  switch (sides.size()) {
    case 0:
      return std::nullopt;
    case 1:
      return InsetOverride{sides[0], sides[0], sides[0], sides[0]};
    case 2:
      return InsetOverride{sides[0], sides[1], sides[0], sides[1]};
    case 3:
      return InsetOverride{sides[0], sides[1], sides[2], sides[1]};
    default:
      return InsetOverride{sides[0], sides[1], sides[2], sides[3]};
  }
}

std::optional<double> skyMomentTime(std::string_view name) {
  for (const SkyMoment& moment : kSkyMoments) {
    if (name == moment.name) return moment.time;
  }
  return std::nullopt;
}

}  // namespace podem
