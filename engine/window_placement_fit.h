// WindowPlacementFit: where and how large the main window opens, from its remembered placement
// and the displays there are now. The record is trusted only as far as it still makes sense — it
// may be hand-edited, or come from a display that has since gone: a remembered size is kept
// between the window's minimum and the display it lands on, and a remembered position only while
// the window would still touch a current display, in which case it is moved wholly onto that
// display; otherwise the system places the window. Maximized and full-screen records keep the
// default size for when the player leaves that state. Used by SdlWindow when it creates the window.
#pragma once

#include <optional>
#include <vector>

#include "engine/window_placement.h"

namespace podem {

// A display's usable area, in the desktop's screen coordinates.
struct DisplayArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A client size in layout pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
};

struct WindowPosition {
  int x = 0;
  int y = 0;

  bool operator==(const WindowPosition&) const = default;
};

struct WindowPlacementFit {
  WindowSize size;
  std::optional<WindowPosition> position;  // none: the system chooses

  // `pixelRatio` converts the record's physical pixels to layout pixels.
  static WindowPlacementFit choose(const std::optional<WindowPlacement>& remembered,
                                   const std::vector<DisplayArea>& displays, double pixelRatio,
                                   WindowSize defaultSize, WindowSize minimumSize);
};

}  // namespace podem
