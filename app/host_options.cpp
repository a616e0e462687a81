/*
 * Sorts the command line in a single pass: each argument is tested for a missing value, then
 * against the host's own options, and is kept for the game when none matches. valueOf() splits the
 * value from the name and parseFrames() checks the number. A repeated option replaces the earlier
 * value, and the first malformed one ends the parse by throwing.
 */
#include "app/host_options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace podem {

namespace {

// The value of "--name=value", or nothing when the argument is another one.
std::optional<std::string_view> valueOf(std::string_view argument, std::string_view name) {
  // The shortest match is two dashes, the name and an equals sign, which is 9 characters for
  // "frames". This test also keeps rest[name.size()] below in range.
  if (argument.size() < name.size() + 3 || argument.substr(0, 2) != "--") return std::nullopt;
  const std::string_view rest = argument.substr(2);
  if (rest.substr(0, name.size()) != name || rest[name.size()] != '=') return std::nullopt;
  return rest.substr(name.size() + 1);
}

long parseFrames(std::string_view text) {
  long frames = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  // from_chars reads "30x" as 30 and stops at the x, so the end is compared as well.
  if (error != std::errc() || end != text.data() + text.size() || frames < 1) {
    throw std::invalid_argument("--frames needs a whole number of at least 1, not \"" + std::string(text) +
                                "\"");
  }
  return frames;
}

}  // namespace

HostOptions HostOptions::parse(const std::vector<std::string>& arguments) {
  HostOptions options;
  for (const std::string& argument : arguments) {
    // "--screenshot=" is caught here because valueOf() would accept its empty value; "--frames="
    // passes on and is refused by parseFrames().
    if (argument == "--frames" || argument == "--screenshot" || argument == "--screenshot=") {
      throw std::invalid_argument("--frames and --screenshot need a value, as in --frames=30");
    } else if (const auto frames = valueOf(argument, "frames")) {
      options.frames = parseFrames(*frames);
    } else if (const auto screenshot = valueOf(argument, "screenshot")) {
      options.screenshot = std::string(*screenshot);
    } else {
      options.launchParameters.push_back(argument);
    }
  }
  return options;
}

std::string HostOptions::usage() {
  return "Host options:\n"
         "  --frames=N         run N displayed frames once the drawing backend is settled, then exit\n"
         "  --screenshot=FILE  write the last presented frame to FILE as PNG\n";
}

}  // namespace podem
