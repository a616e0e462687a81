/*
 * Places the signing card's parts on a 300 by 280 design scaled to the frame, and tests points
 * against that same layout. Coordinates start at the frame's own corner.
 */
#include "render/screens/sign_layout.h"

#include <algorithm>
#include <cmath>

#include "render/screens/card_scale.h"

namespace podem {

SignLayout SignLayout::compute(double width, double height, double pixelScale) {
  const double w = std::max(1.0, width);
  const double h = std::max(1.0, height);
  SignLayout l;
  const double s = cardScale(w, h, 300, 280, pixelScale);
  l.scale = s;
  l.centerX = w / 2;
  l.top = h / 2 - 140 * s;
  l.placeY = l.top + 44 * s;
  l.placeSize = 20 * s;
  l.slotY = l.top + 118 * s;
  l.slotSize = 46 * s;
  l.slotPitch = 62 * s;
  l.ruleY = l.top + 152 * s;
  l.ruleHalf = 22.32 * s;
  l.hintY = l.top + 188 * s;
  l.hintSize = 12 * s;
  l.doneY = l.top + 248 * s;
  // The floor of 28 * pixelScale keeps the button easy to press when the card shrinks.
  l.doneRadius = std::max(28 * pixelScale, 30 * s);
  return l;
}

std::optional<SignControl> signHit(double x, double y, double width, double height, double pixelScale) {
  const SignLayout l = SignLayout::compute(width, height, pixelScale);
  if (std::hypot(x - l.centerX, y - l.doneY) <= l.doneRadius) return SignControl::Done;
  // 93 is one and a half slot pitches of 62, so the area covers all three slots without gaps.
  if (std::abs(x - l.centerX) <= 93 * l.scale && std::abs(y - l.slotY) <= 43.4 * l.scale)
    return SignControl::Slots;
  return std::nullopt;
}

}  // namespace podem
