#pragma once
// HudLayer: draws the HUD inside the innermost orbit — the power-up rings that run down, and the
// score, best line, labels and heat multiplier. Drawn by the arena renderer about the shaken centre.
#include "render/arena/arena_frame.h"
#include "render/hud/hud_layout.h"
#include "render/hud/hud_view.h"

namespace podem {

class HudLayer {
 public:
  static void drawRings(const ArenaFrame& frame, const HudView& view);
  // withHeat: the heat multiplier is shown only while the run is playing.
  static void drawText(const ArenaFrame& frame, const HudView& view, bool withHeat);

 private:
  static void drawBest(Canvas& c, const HudLayout& layout, const HudView& view, double x, double y);
  static void drawLabel(Canvas& c, const HudLayout& layout, const HudRow& row, const std::string& text,
                        std::string_view colour, double alpha, double x, double y, bool squeeze);
  static void drawHeat(Canvas& c, const HudLayout& layout, const HudView& view, double x, double y);
};

}  // namespace podem
