/*
 * Paints the overlay for one frame from an OverlayView. draw computes the layout, updates the
 * focus pulse, then paints either the pause button alone or a full card: dark veil, words, buttons
 * and, when paused, the track title. Positions are surface pixels from the layout, but drawButton
 * moves the origin to the button's centre, so drawSparks and drawButtonIcon work in local
 * coordinates. Helpers set global alpha outright instead of multiplying it, so a fade must be
 * passed in or read from the canvas first. Only the pulse memory lasts between frames; the rest
 * follows from view.time, view.held and view.age.
 */
#include "render/screens/overlay_cards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/angles.h"
#include "render/arena/collapse_curve.h"
#include "render/menu/menu_layout.h"
#include "render/menu/menu_ornaments.h"
#include "render/menu/title_face.h"
#include "render/shared/easing.h"
#include "render/shared/font_text.h"

namespace podem {
namespace {

constexpr double kPulseSpan = 0.65;

double unitAlpha(double a) {
  return std::clamp(a, 0.0, 1.0);
}

// The lambda takes unsigned char because toupper is undefined for negative values, which the bytes
// of UTF-8 text can be where char is signed.
std::string upper(std::string_view view) {
  std::string text(view);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
  return text;
}

bool isTrackButton(OverlayButtonId id) {
  return id == OverlayButtonId::TrackPrev || id == OverlayButtonId::TrackNext;
}

void stroke(Canvas& c, const std::vector<std::pair<double, double>>& points) {
  c.beginPath();
  for (std::size_t i = 0; i < points.size(); ++i) {
    i == 0 ? c.moveTo(points[i].first, points[i].second) : c.lineTo(points[i].first, points[i].second);
  }
  c.stroke();
}

}  // namespace

double OverlayCards::focusPulse(const OverlayView& view) {
  if (view.focus != pulseFocus_ || view.state != pulseState_ || view.time < pulseLastTime_) {
    pulseFocus_ = view.focus;
    pulseState_ = view.state;
    pulseSince_ = view.time;
  }
  pulseLastTime_ = view.time;
  const double u = view.time - pulseSince_;
  return u < kPulseSpan ? std::pow(std::sin(kPi * u / kPulseSpan), 2) : 0.0;
}

void OverlayCards::drawFaceWord(Canvas& c, double width, const OverlayLayout& layout, double time,
                                const Word& word) {
  const double a = layout.scale;
  const FaceText text = TitleFace::layoutText(word.text);
  // A face letter is five units tall, so size 40 at scale 1 gives a unit of 8. The second term
  // shrinks long words to leave 20 scaled pixels free on each side. The check below also stops
  // NaN, which a plain unit <= 0 test would let through.
  const double unit = std::min(word.size * a / 5, (width - 40 * a) / (text.width + 1));
  if (!(unit > 0)) return;
  const double ox = layout.centerX - text.width * unit / 2;
  const double oy = layout.centerY + word.dy * a - 2.5 * unit;
  const double spanStart = ox - unit, spanEnd = ox + (text.width + 1) * unit;
  const double g = std::max(1.0, 0.18 * (spanEnd - spanStart));
  // The glint crosses the word once every 5.8 s. Its centre runs from g before the span to g after
  // it, so the band lies outside the span when the phase wraps. fmod keeps the sign of a negative
  // time, hence the + 1.
  const double phase = std::fmod(time / 5.8, 1.0);
  const double centre = spanStart - g + (phase < 0 ? phase + 1 : phase) * (spanEnd - spanStart + 2 * g);
  Gradient glint = Gradient::linear(centre - g, 0, centre + g, 0);
  glint.addColorStop(0, "rgba(255, 249, 225, 0)");
  glint.addColorStop(0.5, "rgba(255, 249, 225, 0.85)");
  glint.addColorStop(1, "rgba(255, 249, 225, 0)");
  const std::string_view tone = word.warm ? "#ffcf87" : "#7ed4ff";

  c.save();
  c.setLineCap(LineCap::Square);
  c.setLineJoin(LineJoin::Miter);
  for (std::size_t i = 0; i < text.glyphs.size(); ++i) {
    const PlacedGlyph& glyph = text.glyphs[i];
    // The index counts blank glyphs too, although they are skipped below, so a space still takes
    // its turn in a staggered entrance.
    const double b = word.appearance(static_cast<int>(i));
    if (glyph.glyph->segments.empty() || b <= 0) continue;
    // Letters drop into place: with rise 0.5 a glyph starts 2.5 units above its line and settles
    // as b reaches 1.
    const double raise = (1 - b) * 5 * word.rise * unit;
    // Strokes the whole glyph once, shifted left and down by offset. Colour and composite mode
    // stay with the caller, so they must be set before each pass.
    const auto pass = [&](double offset, double alpha, double lineWidth, double blur) {
      c.setGlobalAlpha(unitAlpha(alpha));
      c.setLineWidth(lineWidth);
      c.setShadowColor(tone);
      c.setShadowBlur(blur);
      c.beginPath();
      for (const FaceSegment& s : glyph.glyph->segments) {
        c.moveTo(ox + (glyph.offset + TitleFace::slantX(s.x1, s.y1)) * unit - offset,
                 oy + s.y1 * unit - raise + offset);
        c.lineTo(ox + (glyph.offset + TitleFace::slantX(s.x2, s.y2)) * unit - offset,
                 oy + s.y2 * unit - raise + offset);
      }
      c.stroke();
    };
    // Opacity runs ahead of the drop: a letter is already solid at b = 0.56 while it is still
    // falling.
    const double shown = std::min(1.0, 1.8 * b);
    // The previous glyph left the mode on Lighter, so it is reset for each one. The passes build
    // up from the back: offset dark edge, wide tinted halo, then white core.
    c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
    c.setStrokeStyle("#526277");
    pass(0.35 * unit, shown, 0.6 * unit, 0);
    c.setStrokeStyle(word.warm ? "rgba(255, 207, 135, 0.55)" : "rgba(126, 212, 255, 0.55)");
    pass(0, shown, 0.92 * unit, 26 * a);
    c.setStrokeStyle("#f6f7fb");
    pass(0, shown, 0.6 * unit, 7 * a);
    c.setGlobalCompositeOperation(CompositeOperation::Lighter);
    if (word.blaze > 0) {
      c.setStrokeStyle("#fff8ea");
      pass(0, 0.7 * word.blaze, unit * (0.6 + 0.18 * word.blaze), 44 * a * word.blaze);
    }
    // Landing flash, fading as the letter settles. The b < 1 test also keeps pow from a negative
    // base, which with a fractional exponent gives NaN.
    if (b < 1) {
      c.setStrokeStyle("#fff6e2");
      pass(0, std::pow(1 - b, 0.7), 1.15 * unit, 34 * a);
    }
    // The gradient is laid out across the whole word, so one band travels over all the letters
    // instead of each having its own.
    c.setStrokeStyle(glint);
    pass(0, shown * 0.65, 0.6 * unit, 12 * a);
  }
  c.restore();
}

void OverlayCards::drawCardLine(Canvas& c, double width, const OverlayLayout& layout, const std::string& text,
                                double dy, double size, std::string_view colour, double opacity,
                                double blaze) {
  if (opacity <= 0) return;
  const double a = layout.scale;
  c.save();
  c.setGlobalAlpha(unitAlpha(opacity));
  c.setTextAlign(TextAlign::Center);
  c.setTextBaseline(TextBaseline::Middle);
  // A blazing line is bold and up to 18% larger, and shrinks back as blaze falls to 0.
  c.setFont(fontText(blaze > 0 ? 700 : 600, size * (1 + 0.18 * blaze) * a, "system-ui, sans-serif"));
  c.setLetterSpacing(2.5 * a);
  c.setFillStyle(colour);
  c.setShadowColor(blaze > 0 ? "#8ef0ff" : "#7ed4ff");
  c.setShadowBlur((6 + 16 * blaze) * a);
  c.fillText(text, layout.centerX, layout.centerY + dy * a, std::max(1.0, width - 32 * a));
  c.restore();
}

// Returns the line's text and fills blaze and colour for drawCardLine. A beaten record first shows
// the old score, then turns into NEW BEST once the count has passed it.
std::string OverlayCards::bestLine(const OverlayView& view, double shown, double& blaze,
                                   std::string& colour) {
  const std::string tail =
      " \xC2\xB7 " + std::to_string(view.orbits) + " ORBITS \xC2\xB7 " + difficultyName(view.difficulty);
  blaze = 0;
  if (view.recordTaken && view.score > view.beat && view.beat > 0) {
    // Inverts a cubic ease-out to find when the count passes the old best, using the same 0.58
    // start and 0.46 span as the score in drawCardWords. Beating 875 with 1000 gives cbrt(0.125) =
    // 0.5, so the switch comes at 0.81 s. The condition above keeps the division valid and the
    // ratio below 1.
    const double y = 0.58 + (1 - std::cbrt(1 - static_cast<double>(view.beat) / view.score)) * 0.46;
    if (view.age >= y) {
      colour = "#8ef0ff";
      // The highlight fades over three seconds by a square: 1.5 s after the switch it is at 0.25.
      if (view.age - y < 3) blaze = std::pow(1 - (view.age - y) / 3, 2);
      return "NEW BEST " + std::to_string(static_cast<long>(shown)) + tail;
    }
  }
  colour = "#b8bfd0";
  const int old = view.recordTaken ? view.beat : view.bestScore;
  std::string line = "BEST " + std::to_string(old);
  if (view.bestName && !view.bestName->empty()) line += " " + *view.bestName;
  return line + tail;
}

void OverlayCards::drawCardWords(Canvas& c, double width, const OverlayLayout& layout,
                                 const OverlayView& view, double dim) {
  if (view.state == RunState::Paused) {
    drawFaceWord(c, width, layout, view.time, {"PAUSED", -94, 40, false, [dim](int) { return dim; }});
    return;
  }
  const CollapseCurve curve = CollapseCurve::at(view.age);
  const double age = view.age;
  // Each letter starts 0.035 s after the one before, so the last, at index 8, starts at 0.36 s.
  drawFaceWord(c, width, layout, view.time,
               {"GAME OVER", -170, 42, true, [age](int i) { return easeRamp(age, 0.08 + 0.035 * i, 0.34); }});
  // Adding 0.5 before floor rounds to the nearest whole number, so the count never shows a
  // fraction.
  const double shown = std::floor(view.score * easeRamp(age, 0.58, 0.46) + 0.5);
  // The score flares when its count ends at 0.58 + 0.46 = 1.04 s and dies away in 0.3 s. max stops
  // the base going negative, where a power of 1.5 would give NaN.
  const double blaze = age > 1.04 ? std::pow(std::max(0.0, 1 - (age - 1.04) / 0.3), 1.5) : 0.0;
  drawFaceWord(c, width, layout, view.time,
               {std::to_string(static_cast<long>(shown)), -88, 64, true,
                [&curve](int) { return curve.score; }, 0, blaze});
  double lineBlaze = 0;
  std::string colour;
  const std::string line = bestLine(view, shown, lineBlaze, colour);
  drawCardLine(c, width, layout, line, -38, 11, colour, curve.score, lineBlaze);
}

void OverlayCards::drawSparks(Canvas& c, const OverlayButton& button, double a, double time) {
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  c.setFillStyle("#fff4cf");
  c.setShadowColor("#ffcf87");
  c.setShadowBlur(7 * a);
  // Read before the loop because each spark overwrites the global alpha; reading it inside would
  // make the sparks dim one another.
  const double base = c.state().globalAlpha;
  for (int j = 0; j < 6; ++j) {
    // Each spark has its own period and starting phase, so the six do not move in step. Over one
    // cycle it climbs from 18 below the button's centre to 47 above, in scaled units, and the sin
    // to the fourth hides the jump back because it is 0 at both ends.
    double w = std::fmod(time / (4.8 + 0.31 * j) + 0.173 * j, 1.0);
    if (w < 0) w += 1;
    const double side = j % 2 == 1 ? 1.0 : -1.0;
    const double x = side * (button.radius + (9 + 3 * j) * a) + 3 * a * std::sin(kTau * w + j);
    const double y = (18 - 65 * w) * a;
    c.setGlobalAlpha(unitAlpha(base * std::pow(std::sin(kPi * w), 4) * 0.65));
    c.beginPath();
    c.arc(x, y, (j == 0 || j == 3 ? 1.3 : 0.8) * a, 0, kTau);
    c.fill();
  }
  c.restore();
}

// Draws around the origin, so the caller must already have translated to the button. Music and
// sound use the menu's own icons; the others are built here, with k as their size.
void OverlayCards::drawButtonIcon(Canvas& c, const OverlayButton& button, const OverlayView& view, double k,
                                  std::string_view core, bool focused) {
  const double alpha = c.state().globalAlpha;
  if (const auto item = menuItemOf(button.id)) {
    MenuOrnaments::drawItemIcon(c, *item, k, itemMuted(*item, view.menu), core, view.time, view.menu);
    return;
  }
  c.setStrokeStyle(core);
  c.setGlobalAlpha(unitAlpha(alpha * 0.85));
  if (isTrackButton(button.id)) {
    // h mirrors the double chevron: the tip lies on the side h points to, left for TrackPrev and
    // right for TrackNext.
    const double h = button.id == OverlayButtonId::TrackPrev ? -1 : 1;
    c.setLineWidth(std::max(1.0, 0.16 * k));
    for (double x : {-0.34, 0.16})
      stroke(c, {{(x - 0.24 * h) * k, -0.4 * k}, {(x + 0.24 * h) * k, 0}, {(x - 0.24 * h) * k, 0.4 * k}});
    return;
  }
  if (button.id == OverlayButtonId::Menu) {
    c.setLineWidth(std::max(1.0, 0.14 * k));
    // A house: the roof first, then one open line for the walls that leaves a doorway in the
    // middle.
    stroke(c, {{-0.9 * k, -0.05 * k}, {0, -0.85 * k}, {0.9 * k, -0.05 * k}});
    stroke(c, {{-0.65 * k, -0.25 * k},
               {-0.65 * k, 0.8 * k},
               {-0.2 * k, 0.8 * k},
               {-0.2 * k, 0.2 * k},
               {0.2 * k, 0.2 * k},
               {0.2 * k, 0.8 * k},
               {0.65 * k, 0.8 * k},
               {0.65 * k, -0.25 * k}});
    return;
  }
  const double r = button.radius;
  Polygon shape;
  if (view.state == RunState::Paused) {
    const double o = r * 1.2 / 3.6;
    // Takes the first end of each segment as a corner, so the glyph's segments must follow one
    // another round the outline. The shift puts the point (3.1/3, 2.5) of the glyph on the
    // button's centre.
    for (const FaceSegment& s : TitleFace::glyph("\xE2\x96\xB6").segments) {
      shape.emplace_back((s.x1 - 3.1 / 3) * o, (s.y1 - 2.5) * o);
    }
  } else {
    // The retry arrow is one closed outline, so the order of points matters: outer arc from 0.35
    // to 4.6 radians, three points of the head with its tip at 5.4, then the inner arc back to
    // 0.35.
    for (int j = 0; j <= 32; ++j) {
      const double angle = 0.35 + 4.25 * j / 32;
      shape.emplace_back(0.54 * r * std::cos(angle), 0.54 * r * std::sin(angle));
    }
    for (auto [radius, angle] : {std::pair{0.72, 4.6}, std::pair{0.45, 5.4}, std::pair{0.2, 4.6}}) {
      shape.emplace_back(radius * r * std::cos(angle), radius * r * std::sin(angle));
    }
    for (int j = 0; j <= 32; ++j) {
      const double angle = 4.6 - (4.6 - 0.35) * j / 32;
      shape.emplace_back(0.36 * r * std::cos(angle), 0.36 * r * std::sin(angle));
    }
  }
  // Passes the alpha read on entry, not the 0.85 share set above for line icons.
  MenuOrnaments::goldFill(c, shape, r * 1.2 / 3.6, view.time, focused, alpha);
}

void OverlayCards::drawButton(Canvas& c, double width, double height, const OverlayLayout& layout,
                              const OverlayButton& button, int index, const OverlayView& view, double pulse) {
  const double a = layout.scale;
  // Game-over buttons arrive in layout order, retry from 0.82 s and menu from 0.91 s. On the pause
  // card they are there at once.
  const double appear = view.state == RunState::Paused ? 1.0 : easeRamp(view.age, 0.82 + 0.09 * index, 0.3);
  if (appear <= 0) return;
  const bool main = button.id == OverlayButtonId::Primary;
  const MenuItemTone tone =
      itemTone(button.id == OverlayButtonId::Menu ? MenuItemId::Orbits : MenuItemId::Music);
  const auto item = menuItemOf(button.id);
  const bool muted = item && itemMuted(*item, view.menu);
  const bool focused = view.focus == button.id;
  const double r = button.radius / 1.63;
  c.save();
  c.translate(button.x, button.y);
  c.scale(0.86 + 0.14 * appear, 0.86 + 0.14 * appear);
  c.setGlobalAlpha(unitAlpha(appear));
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  if (main) drawSparks(c, button, a, view.time);
  const double flash = focused ? 0.35 * pulse : 0.0;
  // An unmuted button goes from 0.82 to 1.0 with focus, and the pulse adds at most 0.2 * 0.35 =
  // 0.07 more.
  const double strength = ((muted ? 0.5 : 0.82) + (focused ? 0.18 : 0) + 0.2 * flash) * appear;
  MenuOrnaments::itemRing(c, 0, 0, r, muted ? kMutedItemColour : tone.shell, strength,
                          MenuOrnaments::pulse(overlayButtonKey(button.id), view.time),
                          std::min(width, height) / 720,
                          focused ? std::optional<RingGlow>(RingGlow{0.2, 1.7 * r}) : std::nullopt);
  drawButtonIcon(c, button, view, 1.15 * r, tone.core, focused);
  if (!isTrackButton(button.id)) {
    // Drawing the icon may have changed the alpha, so it is set again for the label.
    c.setGlobalAlpha(unitAlpha(appear));
    c.setTextAlign(TextAlign::Center);
    c.setTextBaseline(TextBaseline::Middle);
    c.setFont(fontText(600, 10 * a, "system-ui, sans-serif"));
    c.setLetterSpacing(1.5 * a);
    c.setShadowBlur(0);
    c.setFillStyle(focused ? "#edf3ff" : "#98abc2");
    const std::string label =
        main ? (view.state == RunState::Paused ? "RESUME" : "RETRY") : upper(overlayButtonKey(button.id));
    c.fillText(label, 0, button.radius + (main ? 14 : 17) * a);
  }
  c.restore();
}

void OverlayCards::drawPauseButton(Canvas& c, const OverlayLayout& layout, const OverlayView& view) {
  // front() needs a non-empty list, which draw ensures by returning early when there are no
  // buttons.
  const OverlayButton& button = layout.buttons.front();
  const double a = layout.scale;
  const bool focused = view.focus == button.id;
  const double r = button.radius / 1.63;
  c.save();
  MenuOrnaments::itemRing(c, button.x, button.y, r, "#7ed4ff", focused ? 0.95 : 0.68,
                          0.5 + 0.5 * std::sin(1.7 * view.time), a, RingGlow{focused ? 0.22 : 0.1, 1.5 * r});
  c.setStrokeStyle("#eef6ff");
  c.setGlobalAlpha(focused ? 1 : 0.92);
  c.setLineWidth(3.6 * a);
  c.setLineCap(LineCap::Round);
  c.setShadowColor("#7ed4ff");
  c.setShadowBlur((focused ? 14 : 11) * a);
  for (double x : {-5.4, 5.4})
    stroke(c, {{button.x + x * a, button.y - 8.6 * a}, {button.x + x * a, button.y + 8.6 * a}});
  c.restore();
}

void OverlayCards::draw(Canvas& c, double width, double height, double pixelScale, const OverlayView& view) {
  const OverlayLayout layout = OverlayLayout::compute(pixelScale, view.state, view.safe);
  // Runs before the early return so that states without buttons are recorded too. Otherwise
  // leaving a card and coming back with the same focus would not pulse.
  const double pulse = focusPulse(view);
  if (layout.buttons.empty()) return;
  c.save();
  // The layout is in surface pixels, so any transform the caller left would misplace the card.
  c.resetTransform();
  c.setGlobalAlpha(1);
  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
  c.setShadowBlur(0);
  if (view.state == RunState::Playing) {
    drawPauseButton(c, layout, view);
    c.restore();
    return;
  }
  // The layout has buttons in three states only and Playing has returned, so what is not paused
  // here is game over.
  const bool paused = view.state == RunState::Paused;
  const double dim = paused ? easeRamp(view.held, 0, 0.25) : easeRamp(view.age, 0.08, 0.5);
  c.setGlobalAlpha(unitAlpha(dim));
  c.setFillStyle(paused ? "rgba(5, 9, 20, 0.58)" : "rgba(5, 9, 20, 0.34)");
  c.fillRect(0, 0, width, height);
  Gradient shade =
      Gradient::radial(layout.centerX, layout.centerY, 0, layout.centerX, layout.centerY, 260 * layout.scale);
  shade.addColorStop(0, paused ? "rgba(10, 16, 30, 0.72)" : "rgba(10, 16, 30, 0.5)");
  shade.addColorStop(1, "rgba(10, 16, 30, 0)");
  c.setFillStyle(shade);
  c.fillRect(0, 0, width, height);
  c.setGlobalAlpha(1);
  drawCardWords(c, width, layout, view, dim);
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    drawButton(c, width, height, layout, layout.buttons[i], static_cast<int>(i), view, pulse);
  }
  if (paused && !view.track.empty()) {
    const double a = layout.scale;
    // Index 4 is TrackPrev in kPausedButtons; reordering that table would move the title. The
    // 100-unit limit fits the gap between the track buttons: 168 between centres less two radii of
    // 33.6 leaves 100.8.
    const OverlayButton& prev = layout.buttons[4];
    c.setGlobalAlpha(0.78);
    c.setFillStyle("#98abc2");
    c.setTextAlign(TextAlign::Center);
    c.setTextBaseline(TextBaseline::Middle);
    c.setFont(fontText(600, 10 * a, "system-ui, sans-serif"));
    c.setLetterSpacing(a);
    c.fillText(upper(view.track), layout.centerX, prev.y, 100 * a);
  }
  c.restore();
}

}  // namespace podem
