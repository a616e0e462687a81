// ScreenRenderer: the one drawing call per displayed frame. It chooses the screen — the hall card
// (with the notice line), then the signing card, then in READY the guide or the title menu,
// otherwise the arena frame of the Renderer with the pause and game-over overlay (or, for a
// replay, the replay tag) and the notice line on top — and keeps the few things those screens
// remember between frames (the menu parallax, the overlay focus pulse).
// Created once by the application controller.
#pragma once

#include "engine/canvas.h"
#include "render/menu/menu_view.h"
#include "render/renderer.h"
#include "render/screens/overlay_cards.h"
#include "render/shared/screen_state.h"
#include "sim/run_snapshot.h"

namespace podem {

class ScreenRenderer {
 public:
  explicit ScreenRenderer(LaunchSettings flags);

  void render(Canvas& c, int width, int height, const RunSnapshot& snapshot, const ScreenState& screen);

  Renderer& arena() { return arena_; }

  // The overlay record of a frame, from the snapshot and the screen state.
  static OverlayView overlayViewOf(const RunSnapshot& snapshot, const ScreenState& screen, double width,
                                   double height);

 private:
  static void drawNotice(Canvas& c, int width, int height, const ScreenState& screen);

  Renderer arena_;
  MenuView menu_;
  OverlayCards overlay_;
};

}  // namespace podem
