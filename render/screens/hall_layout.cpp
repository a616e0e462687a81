/*
 * Places the hall card, 400 by 421 card units, in the middle of a frame and tests points against
 * its three round buttons with the same geometry that the drawing uses.
 */
#include "render/screens/hall_layout.h"

#include <algorithm>
#include <cmath>

#include "render/screens/card_scale.h"

namespace podem {

HallLayout HallLayout::compute(double width, double height, double pixelScale, int rows) {
  const double w = std::max(1.0, width);
  const double h = std::max(1.0, height);
  HallLayout l;
  const double s = cardScale(w, h, 400, 421, pixelScale);
  l.scale = s;
  l.centerX = w / 2;
  l.top = h / 2 - 210.5 * s;
  l.headingY = l.top + 52 * s;
  l.headingSize = 18 * s;
  l.bodyLeft = w / 2 - 182 * s;
  l.bodyRight = w / 2 + 182 * s;
  l.rowSize = 13 * s;
  l.rowHeight = 27 * s;
  // Keeps the block of rows centred in a band of 243 units: ten rows start at 104, a single one at
  // 225.5.
  const double band = 104 + (243 - 27.0 * std::max(0, rows - 1)) / 2;
  l.firstRowY = l.top + band * s;
  l.pagerY = l.top + 387 * s;
  l.prevX = w / 2 - 108 * s;
  l.nextX = w / 2 + 108 * s;
  l.buttonRadius = std::max(20 * pixelScale, 22 * s);
  l.pipRadius = std::max(1.5, 3 * s);
  l.pipPitch = 16 * s;
  // Lines the button up with the card's left edge, but keeps it at least 8 pixels inside the
  // frame.
  l.backX = std::max(l.buttonRadius + 8, w / 2 - 200 * s + l.buttonRadius);
  l.backY = l.headingY;
  return l;
}

double HallLayout::pipX(int j, int count) const {
  const int n = std::max(1, count);
  return centerX + (j - (n - 1) / 2.0) * pipPitch;
}

std::optional<HallControl> hallHit(double x, double y, double width, double height, double pixelScale,
                                   int rows) {
  // The row count moves only the rows, so it has no bearing on which button is hit.
  const HallLayout l = HallLayout::compute(width, height, pixelScale, rows);
  const auto within = [&](double cx, double cy) { return std::hypot(x - cx, y - cy) <= l.buttonRadius; };
  if (within(l.backX, l.backY)) return HallControl::Back;
  if (within(l.prevX, l.pagerY)) return HallControl::Prev;
  if (within(l.nextX, l.pagerY)) return HallControl::Next;
  return std::nullopt;
}

}  // namespace podem
