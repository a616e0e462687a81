/*
 * Turns a menu item or overlay button into its fixed text by using the enum value as an array
 * index, so a new enumerator needs its string at the same position in the table.
 */
#include "render/shared/screen_controls.h"

#include <cstddef>

namespace podem {
namespace {

// In the order of the enums.
constexpr std::string_view kMenuItemKeys[] = {"orbits", "difficulty", "music", "sound", "guide", "hall"};
constexpr std::string_view kOverlayButtonKeys[] = {"primary",    "music",      "sound", "menu",
                                                   "track-prev", "track-next", "pause"};

}  // namespace

std::string_view menuItemKey(MenuItemId item) {
  return kMenuItemKeys[static_cast<std::size_t>(item)];
}

std::string_view overlayButtonKey(OverlayButtonId button) {
  return kOverlayButtonKeys[static_cast<std::size_t>(button)];
}

}  // namespace podem
