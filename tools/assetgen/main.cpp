// assetgen: writes every asset of the game (sounds, loops, music, studio sign, icons) from our own
// code into an asset folder; with --listen it draws a waveform and spectrogram picture of every
// sound and track of an asset folder instead, for reviewing by eye.
//
//   assetgen <asset-folder> [--only=<name>,<name>…] [--threads=<n>]
//   assetgen --listen <asset-folder> <picture-folder>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/assetgen/asset_builder.h"
#include "tools/assetgen/listen_sheet.h"

namespace {

std::vector<std::string> splitNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (comma != 0) names.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

int usage() {
  std::cerr << "usage: assetgen <asset-folder> [--only=<name>,...] [--threads=<n>]\n"
               "       assetgen --listen <asset-folder> <picture-folder>\n";
  return 2;
}

int run(const std::vector<std::string_view>& args) {
  if (args.size() == 3 && args[0] == "--listen") {
    podem::assetgen::ListenSheet::drawAll(std::string(args[1]), std::string(args[2]), std::cout);
    return 0;
  }
  std::string folder;
  std::vector<std::string> only;
  int threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  for (const std::string_view arg : args) {
    if (arg.starts_with("--only=")) {
      only = splitNames(arg.substr(7));
    } else if (arg.starts_with("--threads=")) {
      threads = std::max(1, std::atoi(std::string(arg.substr(10)).c_str()));
    } else if (!arg.starts_with("--") && folder.empty()) {
      folder = arg;
    } else {
      return usage();
    }
  }
  if (folder.empty()) return usage();
  podem::assetgen::AssetBuilder::build(folder, only, threads, std::cout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    return run(args);
  } catch (const std::exception& error) {
    std::cerr << "assetgen: " << error.what() << '\n';
    return 1;
  }
}
