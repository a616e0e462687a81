// SdlWindow: the game's one desktop window. It is created hidden with the fixed properties
// (title, 620 x 920 client area, minimum 320 x 568, resizable, high-DPI aware), takes a
// remembered placement if one is given, as far as it fits the displays there are now
// (WindowPlacementFit), and is shown when the game is ready; full screen switches on and off. It
// reports its client size, pixel ratio and drawable size, and its current placement (keeping the
// last normal position as prevX / prevY for the maximized and full-screen states).
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/window_placement.h"
#include "engine/window_placement_fit.h"

namespace podem {

struct WindowSpec {
  std::string title = "Podem 3";
  int width = 620;  // layout pixels
  int height = 920;
  int minWidth = 320;
  int minHeight = 568;
};

class SdlWindow {
 public:
  // Null (with SDL's reason) when the window cannot be made.
  static std::unique_ptr<SdlWindow> create(const WindowSpec& shape,
                                           const std::optional<WindowPlacement>& placement, bool withGl,
                                           std::string& reason);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows the window and applies the remembered maximized / full-screen state.
  void show();
  // Full screen on the window's display (at the desktop's resolution), or back to the window.
  void toggleFullscreen();

  SDL_Window* handle() const { return window_; }
  double clientWidth() const;
  double clientHeight() const;
  int drawableWidth() const;
  int drawableHeight() const;
  // Drawable pixels per layout pixel; 1 when the window reports no size.
  double pixelRatio() const;

  // Refreshes and returns the placement; call whenever the window moved, resized or changed state.
  WindowPlacement placement();

 private:
  SdlWindow(SDL_Window* window, std::optional<WindowPlacement> restored);
  void restoreSize(const WindowPlacement& placement, const std::vector<DisplayArea>& displays,
                   const WindowSpec& shape);

  SDL_Window* window_;
  std::optional<WindowPlacement> restored_;
  int prevX_ = 0;
  int prevY_ = 0;
};

}  // namespace podem
