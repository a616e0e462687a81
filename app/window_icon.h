// WindowIcon: puts the application icon on the window from the first icon file that loads.
// Missing or unreadable icons leave the system's default icon. Used by the desktop host.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace podem {

class WindowIcon {
 public:
  static void apply(SDL_Window* window, const std::vector<std::filesystem::path>& icons);
};

}  // namespace podem
