/*
 * Draws the card on which a player signs a ranked run with three letters. draw paints the sky over
 * the whole surface, moves the origin to the safe frame's corner, then adds the place line, slots,
 * hint and done button. The helpers rely on that origin, and those that write text also rely on
 * the middle baseline set there. Nothing is kept between frames: typed letters and suggestion come
 * from the screen state, and motion from t.
 */
#include "render/screens/signing_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/menu/menu_backdrop.h"
#include "render/menu/menu_ornaments.h"
#include "render/screens/hall_text.h"
#include "render/screens/sign_layout.h"
#include "render/shared/font_text.h"
#include "render/shared/palette.h"

namespace podem {
namespace {}  // namespace

bool onPodium(int place) {
  return place >= 1 && place <= 3;
}

PodiumTone podiumTone(int place) {
  static constexpr PodiumTone kPodium[3] = {
      {"#ffcf87", "#fff4cf"}, {"#c9d3e0", "#f2f6fb"}, {"#d08f5c", "#f0c49a"}};
  // The range check must come first, since place - 1 indexes a table of three.
  return onPodium(place) ? kPodium[place - 1] : kHallTone;
}

void SigningCard::drawPlace(Canvas& c, double width, double s, double y, double size, int place) {
  const std::string text = placeOrdinal(place) + " PLACE";
  const PodiumTone tone = podiumTone(place);
  c.save();
  c.setFont(fontText(700, size));
  c.setLetterSpacing(2 * s);
  c.setFillStyle(tone.core);
  c.setGlobalAlpha(0.95);
  if (!onPodium(place)) {
    c.setTextAlign(TextAlign::Center);
    c.fillText(text, width / 2, y);
    c.restore();
    return;
  }
  // Trophy, gap and text are centred as one group. At size 20 the cup is 18, so the trophy takes
  // 28.8 and the gap 8.1 before the text. The font and letter spacing are set earlier because
  // measureText depends on them.
  const double cup = 0.9 * size;
  const double total = 1.6 * cup + 0.45 * cup + c.measureText(text);
  const double left = width / 2 - total / 2;
  c.setTextAlign(TextAlign::Left);
  c.fillText(text, left + 1.6 * cup + 0.45 * cup, y);
  c.setStrokeStyle(tone.shell);
  c.setLineWidth(std::max(1.4, 0.15 * cup));
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  // The glow is switched on after the text is filled, so only the trophy gets it.
  c.setShadowColor(tone.shell);
  c.setShadowBlur(10 * s);
  MenuOrnaments::trophyPath(c, left + 0.8 * cup, y, cup);
  c.stroke();
  c.restore();
}

void SigningCard::drawSlots(Canvas& c, const SignView& sign, double t, double w, double h, double p) {
  const SignLayout l = SignLayout::compute(w, h, p);
  c.save();
  c.setLineCap(LineCap::Round);
  c.setTextAlign(TextAlign::Center);
  c.setFont(fontText(700, l.slotSize));
  for (int j = 0; j < 3; ++j) {
    const double x = l.slotX(j);
    c.setStrokeStyle("#b8bfd0");
    c.setGlobalAlpha(0.5);
    c.setLineWidth(std::max(1.5, 2 * l.scale));
    c.beginPath();
    c.moveTo(x - l.ruleHalf, l.ruleY);
    c.lineTo(x + l.ruleHalf, l.ruleY);
    c.stroke();
    const std::size_t index = static_cast<std::size_t>(j);
    // A typed letter wins over the suggested one slot by slot: with A typed and BOB suggested, the
    // card shows a bright A, then a faint O and B. Each slot takes one byte, so names must be
    // single-byte characters.
    if (index < sign.name.size()) {
      c.setFillStyle(kHallTone.core);
      c.setGlobalAlpha(1);
      c.fillText(sign.name.substr(index, 1), x, l.slotY);
    } else if (index < sign.suggestion.size()) {
      c.setFillStyle("#b8bfd0");
      c.setGlobalAlpha(0.72);
      c.fillText(sign.suggestion.substr(index, 1), x, l.slotY);
    }
  }
  // Swings between -0.1 and 1 about once a second; the caret is left out while it is not positive.
  const double blink = 0.45 + 0.55 * std::sin(6 * t);
  if (sign.typing && blink > 0) {
    // The caret marks the next empty slot and stays on the third once the name is full, since
    // there is no fourth.
    const double x = l.slotX(std::min<int>(static_cast<int>(sign.name.size()), 2));
    const double bar = std::max(2.0, 3 * l.scale);
    c.setFillStyle(kHallTone.core);
    c.setGlobalAlpha(std::min(1.0, blink));
    c.fillRect(x - l.ruleHalf, l.ruleY - std::max(1.0, 1.5 * l.scale) - bar, 2 * l.ruleHalf, bar);
  }
  c.restore();
}

void SigningCard::drawDone(Canvas& c, double x, double y, double radius, double s, double t) {
  // The ring and the tick are both sized from this unit, so they scale together with the button's
  // radius.
  const double g = radius / 1.63;
  MenuOrnaments::itemRing(c, x, y, g, kHallTone.shell, 0.82, MenuOrnaments::pulse("sign-done", t), s);
  c.save();
  c.setStrokeStyle(kHallTone.core);
  c.setGlobalAlpha(0.9);
  c.setLineWidth(std::max(1.8, 0.2 * g));
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  c.setShadowColor(kHallTone.shell);
  c.setShadowBlur(6 * s);
  c.beginPath();
  c.moveTo(x - 0.34 * g, y);
  c.lineTo(x - 0.06 * g, y + 0.3 * g);
  c.lineTo(x + 0.36 * g, y - 0.3 * g);
  c.stroke();
  c.restore();
}

void SigningCard::draw(Canvas& c, double width, double height, double t, const ScreenState& screen) {
  if (!screen.sign) return;
  const SignView& sign = *screen.sign;
  // Without a safe frame the whole surface is used. Sizes below are held to at least 1, as
  // SignLayout::compute does, so both work from the same frame.
  const SafeFrame safe = screen.safe.value_or(SafeFrame{0, 0, width, height});
  const double w = std::max(1.0, safe.width), h = std::max(1.0, safe.height), p = screen.pixelScale;
  const SignLayout l = SignLayout::compute(w, h, p);
  c.save();
  MenuBackdrop::drawCardSky(c, width, height, t);
  // Clears any earlier transform so that the shift to the safe frame counts from the surface's
  // corner.
  c.resetTransform();
  c.translate(safe.x, safe.y);
  c.setTextBaseline(TextBaseline::Middle);
  drawPlace(c, w, l.scale, l.placeY, l.placeSize, sign.place);
  drawSlots(c, sign, t, w, h, p);
  // While typing, the hint asks for letters; otherwise it depends on whether a name or suggestion
  // is already showing.
  const char* hint = sign.typing                                        ? "THREE LETTERS"
                     : (!sign.name.empty() || !sign.suggestion.empty()) ? "TAP TO CHANGE"
                                                                        : "TAP TO SIGN";
  c.setGlobalAlpha(0.7);
  c.setFillStyle(kPalette.muted);
  c.setFont(fontText(600, l.hintSize));
  c.setLetterSpacing(1.5 * l.scale);
  c.setTextAlign(TextAlign::Center);
  c.fillText(hint, w / 2, l.hintY, w - 48 * l.scale);
  c.setLetterSpacing(0);
  c.setGlobalAlpha(1);
  drawDone(c, l.centerX, l.doneY, l.doneRadius, l.scale, t);
  c.restore();
}

}  // namespace podem
