// AppContext: everything fixed about the application before its window exists: identity (name,
// version, identifier, description), the window's description, the asset folder the game reads
// by relative path, and the icon images. The desktop host builds it once at start on a worker
// thread with a large stack and keeps it for the life of the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/sdl_window.h"

namespace podem {

struct AppIdentity {
  std::string productName = "Podem 3";
  std::string version = "0.8.1";
  std::string identifier = "com.mossgate.podem3";
  std::string description =
      "A one-tap arcade game: glide between orbits, dodge hazard arcs, keep the sky's stars.";
};

struct AppContext {
  static constexpr const char* kWindowLabel = "main";

  AppIdentity identity;
  WindowSpec window;
  std::filesystem::path assetDir;
  std::vector<std::filesystem::path> icons;  // existing icon files, largest first

  // Reads the asset folder and finds the icon files; missing icons are simply left out.
  static AppContext build();
};

}  // namespace podem
