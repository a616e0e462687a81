// MenuView: draws the title menu while the run waits in READY — backdrop, tumbling rings, the gold
// play mark, drifting orbs, the extruded "PODEM 3" title with its flare, the six item rows, the
// notice, the version mark and the studio sign. It keeps the pointer parallax between frames and
// nothing else. The renderer owns one and calls draw once per menu frame.
#pragma once

#include "engine/canvas.h"
#include "render/menu/menu_backdrop.h"
#include "render/menu/menu_layout.h"
#include "render/menu/title_face.h"
#include "render/shared/screen_state.h"

namespace podem {

inline constexpr const char* kVersionMark = "V0.8.1";

class MenuView {
 public:
  MenuView();

  // The whole frame: W × H is the surface, t the menu clock; `passes` (may be nullptr) gives the
  // ring pass.
  void draw(Canvas& c, double width, double height, double t, const ScreenState& screen,
            ShaderPasses* passes = nullptr);

  const MenuParallax& parallax() const { return parallax_; }

 private:
  void drawTitle(Canvas& c, double ox, double oy, double u, double warmth, double t) const;
  void drawTitleFlare(Canvas& c, double ox, double oy, double u, double t) const;
  void strokeTitle(Canvas& c, double ox, double oy, double u, double dx, double dy) const;
  static void drawPlayMark(Canvas& c, const MenuLayout& layout, double cx, double cy, double t, bool focused);
  static void drawRows(Canvas& c, double width, double height, double t, const ScreenState& screen);
  static void drawVersion(Canvas& c, double width, double height);
  static void drawStudioSign(Canvas& c, double width, double height, const ScreenState& screen);

  FaceText title_;
  MenuParallax parallax_;
};

}  // namespace podem
