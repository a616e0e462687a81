#include "render/shared/screen_controls.h"

namespace podem {

std::string_view menuItemKey(MenuItemId item) {
  switch (item) {
    case MenuItemId::Orbits:
      return "orbits";
    case MenuItemId::Difficulty:
      return "difficulty";
    case MenuItemId::Music:
      return "music";
    case MenuItemId::Sound:
      return "sound";
    case MenuItemId::Guide:
      return "guide";
    case MenuItemId::Hall:
      return "hall";
  }
  return "orbits";
}

std::string_view overlayButtonKey(OverlayButtonId button) {
  switch (button) {
    case OverlayButtonId::Primary:
      return "primary";
    case OverlayButtonId::Music:
      return "music";
    case OverlayButtonId::Sound:
      return "sound";
    case OverlayButtonId::Menu:
      return "menu";
    case OverlayButtonId::TrackPrev:
      return "track-prev";
    case OverlayButtonId::TrackNext:
      return "track-next";
    case OverlayButtonId::Pause:
      return "pause";
  }
  return "primary";
}

}  // namespace podem
