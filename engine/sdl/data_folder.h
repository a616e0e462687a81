// DataFolder: the game's per-user data folder (settings store, event log, window placement).
// PODEM_DATA_DIR wins when set and not empty (tests and end-to-end runs point it at a temporary
// folder); otherwise SDL's preference path for the game, on Linux ~/.local/share/podem/podem3/.
// The folder is created when missing. Used by the desktop host and the store.
#pragma once

#include <filesystem>

namespace podem {

class DataFolder {
 public:
  static constexpr const char* kEnvironmentVariable = "PODEM_DATA_DIR";
  static constexpr const char* kOrganisation = "podem";
  static constexpr const char* kApplication = "podem3";

  // Empty when no folder can be found or made; callers then keep their data in memory.
  static std::filesystem::path path();
};

}  // namespace podem
