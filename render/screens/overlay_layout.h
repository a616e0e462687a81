// OverlayLayout: the round on-screen buttons of the current run state — the pause button while
// playing, the pause card's six buttons, the game-over card's two — placed about the safe frame's
// centre and scaled to fit it, with the hit test the controller routes presses by. Pure.
#pragma once

#include <optional>
#include <vector>

#include "render/shared/screen_controls.h"
#include "render/shared/screen_state.h"
#include "sim/run_state.h"

namespace podem {

struct OverlayButton {
  OverlayButtonId id = OverlayButtonId::Primary;
  double x = 0;  // surface pixels
  double y = 0;
  double radius = 0;
};

struct OverlayLayout {
  double centerX = 0;
  double centerY = 0;
  double scale = 1;  // a
  std::vector<OverlayButton> buttons;

  static OverlayLayout compute(double pixelScale, RunState state, const SafeFrame& safe);
};

// The first button whose circle holds the point (surface pixels), in layout order.
std::optional<OverlayButtonId> overlayHit(double x, double y, double pixelScale, RunState state,
                                          const SafeFrame& safe);

// The menu item a button stands for: the pause card's music and sound buttons do what those
// items do, and look muted when they are.
std::optional<MenuItemId> menuItemOf(OverlayButtonId button);

}  // namespace podem
