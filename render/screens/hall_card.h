// HallCard: draws the hall of fame card — the shelf heading, up to ten rows with trophies for the
// podium, rows sliding in one after another, a freshly signed row landing in its place with a
// glow and a shake, and (opened from the menu) the pager, pips and back button.
#pragma once

#include "engine/canvas.h"
#include "render/screens/hall_layout.h"
#include "render/shared/screen_state.h"

namespace podem {

class HallCard {
 public:
  // W × H: the surface; t: the card clock.
  static void draw(Canvas& c, double width, double height, double t, const ScreenState& screen);

  // Animation of one row (place n) at card time t.
  struct RowMotion {
    double glow = 0;
    double lift = 0;
    double fade = 1;      // the landed row appears from 0.35 s to 0.7 s of its landing
    double entrance = 1;  // rows slide in 0.06 s apart
    double shakeX = 0;
    double shakeY = 0;
  };
  static RowMotion rowMotion(const HallView& hall, int place, double rowHeight, double t);

 private:
  static void drawRow(Canvas& c, const HallLayout& l, const HallEntryView& row, int place,
                      const RowMotion& motion, double t);
  static void drawCupGlint(Canvas& c, double x, double y, double r, std::string_view colour, double t,
                           int place);
  static void drawPager(Canvas& c, const HallLayout& l, const HallView& hall, double t);
};

}  // namespace podem
