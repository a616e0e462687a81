/*
 * Splits the command line into known key and value pairs, unknown keys and the help and version
 * requests, and produces the matching output. One table drives both the check for known keys and
 * the help text, so a key added there is accepted and listed together. Values are not checked
 * here; they are passed on as typed, and repeated keys stay in the list in their order.
 */
#include "store/launch_arguments.h"

#include <algorithm>
#include <array>

namespace podem {

namespace {

struct KeyHelp {
  const char* key;
  const char* meaning;
};

// The array size has to match the number of entries. A larger size would leave entries with null
// pointers, which isKnownKey would then compare as text.
constexpr std::array<KeyHelp, 32> kKeys = {{
    {"debug", "1: print every gameplay event, answer console commands, show the diagnostic overlay"},
    {"seed", "run seed text; 0 draws a fresh seed from the launch time and prints it"},
    {"pattern", "play only this hazard pattern (a pattern id)"},
    {"orbits", "2 or 3 orbits until the orbit count is changed in the menu"},
    {"drift", "drift lanes, comma-separated lane numbers from 1 (inner)"},
    {"force",
     "force this pickup: bonus, shield, reverse, fire, bolt, slowmo, rush, teleport, drift, warp, "
     "resonance"},
    {"rich", "1: bonus pickups are rich"},
    {"star", "1: bonus pickups are star bonuses"},
    {"glow", "fast: cheaper glow drawing"},
    {"breath", "1: orbits breathe"},
    {"echo", "0: no orbit echo"},
    {"warp", "warped orbits, comma-separated lane numbers from 1 (inner)"},
    {"aurora", "0: no aurora"},
    {"comets", "1: comets in the sky"},
    {"saucer", "0: no saucers"},
    {"eyes", "1: watching eyes in the sky"},
    {"string", "0: no string pluck on orbit switches"},
    {"halo", "1: halo in the sky"},
    {"fog", "0: no fog"},
    {"skyAt", "sky time offset in seconds, or a moment: halo, fall, comet, aurora, saucer, eyes, fog"},
    {"nogl", "1: no GPU passes"},
    {"perf", "show frame timing; sync: also wait for the GPU"},
    {"best", "best score to use for this launch (no best score is stored)"},
    {"sign", "open the signing card at this place at start (nothing is stored)"},
    {"signal", "picture disturbance step, 1 to 16"},
    {"soft", "glow bands, 1 to 32"},
    {"px", "device pixel ratio cap, 0.5 to 4"},
    {"aspect", "maximum aspect ratio, 1.35 to 3"},
    {"crt", "0: no CRT pass"},
    {"hold", "keep these power-ups running: slowmo, fire, rush (comma-separated)"},
    {"inset", "safe-area inset in window units: top[,right[,bottom[,left]]]"},
    {"replay", "watch the run in this replay file (exported from the hall with E)"},
}};

bool isKnownKey(const std::string& key) {
  return std::any_of(kKeys.begin(), kKeys.end(), [&](const KeyHelp& entry) { return key == entry.key; });
}

}  // namespace

LaunchArguments parseLaunchArguments(const std::vector<std::string>& arguments) {
  LaunchArguments parsed;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") parsed.help = true;
    if (argument == "--version") parsed.version = true;
    // Help and version requests are not looked up as keys, and the loop goes on, so the remaining
    // arguments are still parsed.
    if (argument == "--help" || argument == "-h" || argument == "--version") continue;
    std::string text = argument.starts_with("--") ? argument.substr(2) : argument;
    // Only the first equals sign splits, so `--replay=a=b` gives the key `replay` and the value
    // `a=b`. Without one, substr receives npos and the whole text becomes the key.
    size_t equals = text.find('=');
    std::string key = text.substr(0, equals);
    std::string value = equals == std::string::npos ? "" : text.substr(equals + 1);
    if (isKnownKey(key)) {
      parsed.pairs.emplace_back(key, value);
    } else {
      // An argument such as `--=5` has an empty key, so the whole argument is reported to give the
      // message something to show.
      parsed.unknownKeys.push_back(key.empty() ? argument : key);
    }
  }
  return parsed;
}

std::string launchHelp() {
  std::string text = "Usage: podem [key=value | --key=value | --key] ...\n\nLaunch parameters:\n";
  for (const KeyHelp& entry : kKeys) {
    std::string key = entry.key;
    // Pads keys to ten characters, so `debug` gets five spaces. The size test keeps the unsigned
    // subtraction from wrapping around for a longer key, which gets one space.
    text += "  " + key + std::string(key.size() < 10 ? 10 - key.size() : 1, ' ') + entry.meaning + "\n";
  }
  text += "\n  --help    show this list\n  --version print the game version\n";
  return text;
}

bool announceLaunchArguments(const LaunchArguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.help) out << launchHelp();
  if (arguments.version) out << kGameVersion << "\n";
  // Returns before the unknown keys are reported, so a help or version request prints no warning.
  if (arguments.help || arguments.version) return true;
  if (!arguments.unknownKeys.empty()) {
    err << "podem: ignoring unknown launch parameters:";
    for (const std::string& key : arguments.unknownKeys) err << " " << key;
    err << "\n";
  }
  return false;
}

}  // namespace podem
