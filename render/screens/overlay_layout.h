// OverlayLayout: the round on-screen buttons of the current run state — the pause button while
// playing, the pause card's six buttons, the game-over card's two — placed about the safe frame's
// centre and scaled to fit it, with the hit test the controller routes presses by. Pure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/shared/screen_state.h"
#include "sim/run_state.h"

namespace podem {

struct OverlayButton {
  std::string id;  // "primary", "music", "sound", "menu", "track-prev", "track-next", "pause"
  double x = 0;    // surface pixels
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
std::optional<std::string> overlayHit(double x, double y, double pixelScale, RunState state,
                                      const SafeFrame& safe);

}  // namespace podem
