// WindowPlacement: where and how the main window was, as remembered between launches. The desktop
// host reads it when it creates the window and saves it whenever the window moves, resizes,
// changes state, and at exit (see WindowPlacementRecord). Sizes and positions are physical pixels;
// prevX / prevY keep the last position outside the maximized and full-screen states.
#pragma once

#include <cstdint>

namespace podem {

struct WindowPlacement {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t prevX = 0;
  std::int32_t prevY = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;
};

}  // namespace podem
