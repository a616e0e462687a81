// GuideCards: draws the guide card over the card sky — the two lessons, the grid of thirteen icon
// cells with their names, the chosen entry's explanation and the back button. Pickup cells show the
// arena's own icons in their quiet form; the hazard cell shows an orbit stub with its arc.
#pragma once

#include "engine/canvas.h"
#include "render/screens/guide_layout.h"
#include "render/shared/screen_state.h"

namespace podem {

class GuideCards {
 public:
  // W × H: the surface; t: the menu clock.
  static void draw(Canvas& c, double width, double height, double t, const ScreenState& screen);

 private:
  static void drawCell(Canvas& c, const GuideLayout& l, std::size_t index, bool chosen, bool focused,
                       double t);
  static void drawHazardIcon(Canvas& c, double x, double y, double a, double alpha, double k);
  // The pickup's own icon in its quiet form (no halo, no particles).
  static void drawPickupIcon(Canvas& c, std::string_view id, double x, double y, double a, double alpha,
                             double s, double t);
};

}  // namespace podem
