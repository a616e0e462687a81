// PlacementService: remembers the main window's placement between launches. It reads the record
// once before the window is made, and saves the window's placement whenever it changes and at
// exit (a damaged record is thereby replaced at once). Without a data folder it does nothing.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/window_placement_record.h"

namespace podem {

class SdlWindow;

class PlacementService {
 public:
  explicit PlacementService(const std::filesystem::path& dataFolder);

  std::optional<WindowPlacement> restore() const;
  // Saves when the placement differs from what was last saved.
  void save(SdlWindow& window);

 private:
  std::optional<WindowPlacementRecord> record_;
  std::optional<WindowPlacement> saved_;
};

}  // namespace podem
