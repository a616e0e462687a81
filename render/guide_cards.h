// GuideCards: draws the guide card over the card sky — the two lessons, the grid of thirteen icon
// cells with their names, the chosen entry's explanation and the back button. Until the pickup
// drawing exists each pickup cell shows a quiet orb in its colour; the hazard cell shows its orbit
// stub and arc.
#pragma once

#include "engine/canvas.h"
#include "render/guide_layout.h"
#include "render/screen_state.h"

namespace podem {

class GuideCards {
 public:
  // W × H: the surface; t: the menu clock.
  static void draw(Canvas& c, double width, double height, double t, const ScreenState& screen);

 private:
  static void drawCell(Canvas& c, const GuideLayout& l, std::size_t index, bool chosen, bool focused, double t);
  static void drawHazardIcon(Canvas& c, double x, double y, double a, double alpha, double k);
  static void drawQuietOrb(Canvas& c, double x, double y, double a, double alpha, std::string_view colour, double t);
};

}  // namespace podem
