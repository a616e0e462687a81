#pragma once
// SaucerPainter: the saucer layer drawn over the sky — the searchlights with their bands and dust,
// the hull with canopy, rim and chasing lamps, and the caught star rising into it.
#include "engine/canvas.h"
#include "render/sky/sky_painter.h"

namespace podem {

class SaucerPainter {
 public:
  static void drawSaucerLayer(Canvas& c, const DrawnSaucer& drawn, double scale);

 private:
  static void drawSearchlights(Canvas& c, const Saucer& saucer, double scale);
  static void drawBeam(Canvas& c, const Saucer& saucer, const SaucerBeam& beam, double scale);
  static void drawSaucer(Canvas& c, const Saucer& saucer, double scale);
  static void drawLamps(Canvas& c, const Saucer& saucer, double scale);
  static void drawCaughtStar(Canvas& c, const Saucer& saucer, const SkyStar& star, double scale);
};

}  // namespace podem
