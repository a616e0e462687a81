// WindowPlacementRecord: the ".window-state.json" file in the per-user data folder. It holds one
// JSON object keyed by window label ("main") whose value has exactly the ten placement fields in
// a fixed order, pretty-printed. A missing, unreadable or damaged record reads as nothing (the
// window then opens at its default size where the system puts it) and is simply overwritten by
// the next save. Used by the desktop host's placement service.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/window_placement.h"

namespace podem {

class WindowPlacementRecord {
 public:
  static constexpr std::string_view kFileName = ".window-state.json";
  static constexpr std::string_view kMainLabel = "main";

  explicit WindowPlacementRecord(std::filesystem::path folder);

  std::optional<WindowPlacement> load() const;
  // Writes through a temporary file and a rename, so a crash never leaves half a record.
  // Returns false when the file cannot be written.
  bool save(const WindowPlacement& placement) const;

  const std::filesystem::path& path() const { return path_; }

  static std::optional<WindowPlacement> parse(std::string_view text);
  static std::string format(const WindowPlacement& placement);

 private:
  std::filesystem::path path_;
};

}  // namespace podem
