/*
 * Wraps an optional record that stays unset for an empty folder path.
 */
#include "app/placement_service.h"

#include "engine/sdl/sdl_window.h"

namespace podem {

PlacementService::PlacementService(const std::filesystem::path& dataFolder) {
  if (!dataFolder.empty()) record_.emplace(dataFolder);
}

std::optional<WindowPlacement> PlacementService::restore() const {
  return record_ ? record_->load() : std::nullopt;
}

void PlacementService::save(SdlWindow& window) {
  if (!record_) return;
  const WindowPlacement placement = window.placement();
  if (saved_ == placement) return;
  // saved_ changes only after a successful write, so a failed one is tried again at the next call.
  if (record_->save(placement)) saved_ = placement;
}

}  // namespace podem
