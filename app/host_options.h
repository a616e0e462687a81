// HostOptions: the command-line options the desktop host itself acts on. "--frames=N" runs N
// displayed frames and exits; "--screenshot=FILE" writes a PNG of the last presented frame
// (after N frames, or at exit); "--help" and "--version" print and exit. Every other argument
// is a launch parameter for the game and is left alone here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace podem {

struct HostOptions {
  std::optional<long> frames;
  std::filesystem::path screenshot;
  bool help = false;
  bool version = false;

  // Throws std::invalid_argument with a message for the player on a malformed host option.
  static HostOptions parse(const std::vector<std::string>& arguments);
  static std::string usage();
};

}  // namespace podem
