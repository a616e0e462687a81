// HostOptions: the command-line options the desktop host itself acts on. "--frames=N" runs N
// displayed frames and exits; "--screenshot=FILE" writes a PNG of the last presented frame
// (after N frames, or at exit). Every other argument (including --help and --version) is kept,
// in order, as a launch parameter for the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace podem {

struct HostOptions {
  std::optional<long> frames;
  std::filesystem::path screenshot;
  std::vector<std::string> launchParameters;

  // Throws std::invalid_argument with a message for the player on a malformed host option.
  static HostOptions parse(const std::vector<std::string>& arguments);
  // The host options' lines for --help.
  static std::string usage();
};

}  // namespace podem
