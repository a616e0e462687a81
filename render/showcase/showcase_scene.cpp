/*
 * Clears the surface, writes a header and lays six tiles in a grid, then frames each tile and
 * hands the area under its caption to that tile's painter. A painter gets the canvas, this inner
 * rectangle and the time, and keeps nothing between frames, so motion comes from the time value
 * alone. Canvas state is shared: drawGradients leaves its fill, stroke and line width set, and the
 * later painters set their own styles before drawing. Sizes are mostly fractions of the tile, so
 * the picture follows the surface when it is resized.
 */
#include "render/showcase/showcase_scene.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"

namespace podem {
namespace {

constexpr const char* kFamily = "Inter, system-ui, sans-serif";
constexpr const char* kBackground = "#090a0f";
constexpr const char* kText = "#f6f7fb";
constexpr const char* kMuted = "rgba(246, 247, 251, 0.68)";
constexpr const char* kOrbit = "rgba(232, 238, 255, 0.24)";
constexpr const char* kCool = "#5ad6ff";
constexpr const char* kWarm = "#ffcf87";
constexpr const char* kRare = "#c48cff";
constexpr const char* kHazard = "#ff5b7c";
constexpr const char* kBonus = "#36f2c2";

// A rectangle in surface pixels. The shorter side, size(), scales shapes and type so that they
// suit wide and tall tiles alike.
struct Tile {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  double size() const { return std::min(w, h); }
};

// Builds a CSS-style font string with the size rounded to a tenth: weight 600 and size 12.34 start
// it with "600 12.3px". std::to_chars ignores the locale, so the decimal separator stays a point.
std::string font(int weight, double size) {
  char number[32];
  const auto end = std::to_chars(number, number + sizeof number, std::round(size * 10) / 10).ptr;
  return std::to_string(weight) + " " + std::string(number, end) + "px " + kFamily;
}

// Only builds the path; the caller then fills or strokes it. Starting a new path keeps earlier
// circles from being painted again.
void circle(Canvas& c, double x, double y, double r) {
  c.beginPath();
  c.arc(x, y, r, 0, 2 * kPi);
}

// The tile's frame and its caption; the content area is what remains below the caption.
Tile frameTile(Canvas& c, const Tile& t, const char* caption) {
  c.save();
  c.setStrokeStyle(kOrbit);
  c.setLineWidth(1);
  // The half-pixel inset centres the one-pixel line on pixels when the tile starts at a whole
  // coordinate, and the reduced size keeps the stroke inside the tile.
  c.strokeRect(t.x + 0.5, t.y + 0.5, t.w - 1, t.h - 1);
  const double captionSize = std::clamp(t.size() * 0.07, 9.0, 14.0);
  c.setFont(font(600, captionSize));
  c.setLetterSpacing(captionSize * 0.12);
  c.setFillStyle(kMuted);
  c.setTextBaseline(TextBaseline::Top);
  c.fillText(caption, t.x + 8, t.y + 7, t.w - 16);
  c.restore();
  // For a 200 × 160 tile the caption is 160 * 0.07 = 11.2 high, so the content starts 25.2 down
  // and measures 188 × 128.8, with 6 pixels left free at the sides and bottom.
  const double top = captionSize + 14;
  return {t.x + 6, t.y + top, t.w - 12, t.h - top - 6};
}

void drawGradients(Canvas& c, const Tile& t, double time) {
  const double s = t.size();
  // Linear: a sweep whose bright band slides back and forth.
  auto linear = Gradient::linear(t.x, 0, t.x + t.w, 0);
  // Stays between 0.1 and 0.9, so the moving stop keeps its place between the fixed stops at 0 and
  // 1.
  const double band = 0.5 + 0.4 * std::sin(time * 1.3);
  linear.addColorStop(0, "rgba(90, 214, 255, 0.1)");
  linear.addColorStop(band, kCool);
  linear.addColorStop(1, "rgba(255, 207, 135, 0.2)");
  c.setFillStyle(linear);
  c.fillRect(t.x, t.y, t.w, s * 0.14);
  // Radial between two circles: the focus wanders inside the orb.
  const double r = s * 0.28;
  const double ox = t.x + t.w * 0.3;
  const double oy = t.y + s * 0.22 + r;
  // The small circle travels at 0.4 r with radius 0.05 r, reaching at most 0.45 r from the centre.
  // It therefore stays inside the outer circle, which keeps the gradient an orb and not a cone.
  auto radial =
      Gradient::radial(ox + r * 0.4 * std::cos(time), oy + r * 0.4 * std::sin(time), r * 0.05, ox, oy, r);
  radial.addColorStop(0, "#ffffff");
  radial.addColorStop(0.35, kWarm);
  radial.addColorStop(1, "rgba(224, 150, 84, 0)");
  c.setFillStyle(radial);
  circle(c, ox, oy, r);
  c.fill();
  // Conic: a ring whose start angle turns.
  const double kx = t.x + t.w * 0.74;
  auto conic = Gradient::conic(time * 0.8, kx, oy);
  // The first and last stops share a colour, so no seam shows where the turn closes.
  conic.addColorStop(0, kCool);
  conic.addColorStop(0.33, kRare);
  conic.addColorStop(0.66, kWarm);
  conic.addColorStop(1, kCool);
  c.setStrokeStyle(conic);
  c.setLineWidth(r * 0.35);
  circle(c, kx, oy, r * 0.75);
  c.stroke();
}

// One compositing swatch: a backdrop, then a pair of discs drawn with `operation` on top.
void compositeSwatch(Canvas& c, const Tile& t, CompositeOperation operation, const char* label, double time) {
  // An offscreen layer confines the blend mode to this swatch's own discs; drawn straight on the
  // canvas, it would mix with the background and tiles already there. Sizes are cut to whole
  // pixels and kept at 1 or more, and coordinates on the layer start from its own corner.
  auto layer = c.createSurface(std::max(1, static_cast<int>(t.w)), std::max(1, static_cast<int>(t.h)));
  Canvas& l = layer->canvas();
  const double r = std::min(t.w, t.h) * 0.28;
  l.setFillStyle("rgb(200, 70, 90)");
  circle(l, t.w * 0.4, t.h * 0.45, r);
  l.fill();
  l.setFillStyle("rgb(40, 120, 220)");
  circle(l, t.w * 0.62, t.h * 0.45, r);
  l.fill();
  l.setGlobalCompositeOperation(operation);
  // Saturation blending takes only the saturation of the source. Grey has none, so the discs
  // underneath lose their colour where it covers them, which shows the mode plainly.
  l.setFillStyle(operation == CompositeOperation::Saturation ? "#808080" : "rgba(120, 230, 120, 0.8)");
  const double sweep = 0.12 * std::sin(time * 1.7);
  circle(l, t.w * (0.5 + sweep), t.h * 0.62, r * 0.9);
  l.fill();
  c.drawSurface(*layer, t.x, t.y);
  // The label goes on the main canvas after the layer is copied, out of reach of the swatch's
  // blend mode.
  c.save();
  c.setFont(font(500, std::clamp(t.h * 0.12, 8.0, 12.0)));
  c.setFillStyle(kText);
  c.setTextAlign(TextAlign::Center);
  c.fillText(label, t.cx(), t.y + t.h - 3, t.w - 4);
  c.restore();
}

void drawCompositing(Canvas& c, const Tile& t, double time) {
  const std::array<std::pair<CompositeOperation, const char*>, 4> modes{{
      {CompositeOperation::SourceOver, "source-over"},
      {CompositeOperation::Lighter, "lighter"},
      {CompositeOperation::Copy, "copy"},
      {CompositeOperation::Saturation, "saturation"},
  }};
  const double w = t.w / 2;
  const double h = t.h / 2;
  // The remainder picks the column and the quotient the row: index 3 gives column 1, row 1, the
  // lower right quarter.
  for (std::size_t i = 0; i < modes.size(); ++i)
    compositeSwatch(c, {t.x + w * (i % 2), t.y + h * (i / 2), w, h}, modes[i].first, modes[i].second, time);
}

void drawShadows(Canvas& c, const Tile& t, double time) {
  const std::array<const char*, 3> colours{kCool, kHazard, kBonus};
  const double r = t.size() * 0.1;
  c.save();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const double x = t.x + t.w * (0.22 + 0.28 * i);
    // Adding the index shifts each column's phase, so the three glows swell one after another. The
    // pulse runs from 0 to 1 and the blur from 6 to 28.
    const double pulse = 0.5 + 0.5 * std::sin(time * 2 + i);
    c.setShadowColor(colours[i]);
    c.setShadowBlur(6 + 22 * pulse);
    c.setFillStyle("#f7fbff");
    circle(c, x, t.y + t.h * 0.32, r);
    c.fill();
    c.setStrokeStyle(colours[i]);
    c.setLineWidth(3);
    circle(c, x, t.y + t.h * 0.72, r * 0.8);
    c.stroke();
  }
  // Also drops the shadow, which would otherwise spread to the tiles painted next.
  c.restore();
}

void drawLines(Canvas& c, const Tile& t, double time) {
  c.save();
  // A dashed orbit, its dashes running round, with a turning ellipse inside.
  const double r = std::min(t.w * 0.22, t.h * 0.3);
  const double ox = t.x + r + 6;
  const double oy = t.y + t.h * 0.4;
  c.setStrokeStyle(kCool);
  c.setLineWidth(3);
  c.setLineDash({10, 6});
  // The pattern is 16 pixels long and moves 20 pixels a second, so it repeats every 0.8 seconds.
  // The negative offset carries the dashes forward along the path.
  c.setLineDashOffset(-time * 20);
  circle(c, ox, oy, r);
  c.stroke();
  // An empty list returns to solid lines; without it the ellipse, caps and joins below would be
  // dashed too.
  c.setLineDash({});
  c.setStrokeStyle(kBonus);
  c.setLineWidth(2);
  c.beginPath();
  c.ellipse(ox, oy, r * 0.7, r * 0.28, time * 0.6, 0, 2 * kPi);
  c.stroke();
  // Caps: butt, round, square on equal lines.
  const std::array<LineCap, 3> caps{LineCap::Butt, LineCap::Round, LineCap::Square};
  c.setStrokeStyle(kWarm);
  c.setLineWidth(8);
  // The three lines have the same end points, so the round and square caps show as 4 extra pixels,
  // half the line width, at each end.
  for (std::size_t i = 0; i < caps.size(); ++i) {
    const double y = t.y + t.h * (0.14 + 0.16 * i);
    c.setLineCap(caps[i]);
    c.beginPath();
    c.moveTo(t.x + t.w * 0.6, y);
    c.lineTo(t.x + t.w * 0.9, y);
    c.stroke();
  }
  // Joins on a zigzag.
  c.setLineCap(LineCap::Butt);
  c.setLineWidth(5);
  c.setStrokeStyle(kRare);
  const std::array<LineJoin, 3> joins{LineJoin::Miter, LineJoin::Round, LineJoin::Bevel};
  // Each zigzag is 0.08 of the width and starts 0.12 after the previous one, which leaves a gap of
  // 0.04 between them.
  for (std::size_t i = 0; i < joins.size(); ++i) {
    const double x = t.x + t.w * (0.58 + 0.12 * i);
    c.setLineJoin(joins[i]);
    c.beginPath();
    c.moveTo(x, t.y + t.h * 0.72);
    c.lineTo(x + t.w * 0.04, t.y + t.h * 0.56);
    c.lineTo(x + t.w * 0.08, t.y + t.h * 0.72);
    c.stroke();
  }
  // A cubic wave and a quadratic arch along the bottom.
  const double base = t.y + t.h * 0.9;
  const double lift = t.h * 0.12 * std::sin(time * 1.2);
  c.setStrokeStyle(kBonus);
  c.setLineWidth(2.5);
  c.beginPath();
  c.moveTo(t.x + t.w * 0.04, base);
  // The lift moves the two control points in opposite directions while the ends stay put, so the
  // wave bends without coming loose from the arch that continues from its end point.
  c.bezierCurveTo(t.x + t.w * 0.2, base - t.h * 0.15 - lift, t.x + t.w * 0.34, base + t.h * 0.08 + lift,
                  t.x + t.w * 0.5, base);
  c.quadraticCurveTo(t.x + t.w * 0.73, base - t.h * 0.2, t.x + t.w * 0.96, base);
  c.stroke();
  c.restore();
}

void drawText(Canvas& c, const Tile& t, double time) {
  c.save();
  const double size = std::clamp(t.size() * 0.16, 10.0, 40.0);
  c.setFont(font(800, size));
  // Spacing swings between 0.05 and 0.25 of the type size.
  c.setLetterSpacing(size * (0.05 + 0.2 * (0.5 + 0.5 * std::sin(time))));
  c.setFillStyle(kText);
  c.setShadowColor(kCool);
  c.setShadowBlur(12);
  c.setTextAlign(TextAlign::Center);
  c.setTextBaseline(TextBaseline::Middle);
  c.fillText("PODEM 3", t.cx(), t.y + t.h * 0.22);
  // Shadow and spacing are cleared here so that the small labels below are drawn plain.
  c.setShadowBlur(0);
  c.setLetterSpacing(0);
  c.setFont(font(400, size * 0.42));
  const std::array<std::pair<TextAlign, const char*>, 3> aligns{
      {{TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}}};
  c.setStrokeStyle(kOrbit);
  c.setLineWidth(1);
  // A vertical guide through the shared anchor: "left" starts at it, "center" straddles it and
  // "right" ends at it.
  c.beginPath();
  c.moveTo(t.cx(), t.y + t.h * 0.38);
  c.lineTo(t.cx(), t.y + t.h * 0.72);
  c.stroke();
  for (std::size_t i = 0; i < aligns.size(); ++i) {
    c.setTextAlign(aligns[i].first);
    c.fillText(aligns[i].second, t.cx(), t.y + t.h * (0.45 + 0.11 * i));
  }
  // Squeezed into a width that breathes, and outlined.
  c.setTextAlign(TextAlign::Left);
  c.setTextBaseline(TextBaseline::Alphabetic);
  c.setFont(font(700, size * 0.6));
  c.setFillStyle(kWarm);
  // The last argument is a maximum width, from 0.25 to 0.65 of the tile; text wider than that is
  // condensed to fit.
  c.fillText("SQUEEZED TO FIT", t.x + 4, t.y + t.h * 0.86, t.w * (0.45 + 0.2 * std::sin(time * 0.9)));
  c.setStrokeStyle(kRare);
  c.strokeText("outline", t.x + t.w * 0.66, t.y + t.h * 0.97);
  c.restore();
}

void drawSurfaces(Canvas& c, const Tile& t, double time) {
  auto tiny = c.createSurface(8, 8);
  Canvas& p = tiny->canvas();
  for (int i = 0; i < 64; ++i) {
    // Cells on a diagonal share the same sum, so every third diagonal is lit and the pattern steps
    // twice a second. At 0.5 seconds the shift is 1, and cell (2, 0) gives 3, which is lit.
    const bool lit = ((i % 8) + (i / 8) + static_cast<int>(time * 2)) % 3 == 0;
    p.setFillStyle(lit ? kCool : "#1c2230");
    p.fillRect(i % 8, i / 8, 1, 1);
  }
  p.setFillStyle(kHazard);
  p.fillRect(3, 3, 2, 2);
  // Two copies fit side by side: at most 0.44 of the width each, starting at 0.03 and 0.53.
  const double side = std::min(t.w * 0.44, t.h * 0.9);
  c.save();
  c.setImageSmoothingEnabled(false);
  c.drawSurface(*tiny, t.x + t.w * 0.03, t.cy() - side / 2, side, side);
  c.setImageSmoothingEnabled(true);
  // Squaring the sine keeps the opacity between 0.6 and 1. It is set after the pixelated copy, so
  // only the smoothed one fades.
  c.setGlobalAlpha(0.6 + 0.4 * std::sin(time * 1.5) * std::sin(time * 1.5));
  c.drawSurface(*tiny, t.x + t.w * 0.53, t.cy() - side / 2, side, side);
  c.restore();
}

}  // namespace

void drawShowcaseScene(podem::Canvas& canvas, int width, int height, double timeSeconds) {
  Canvas& c = canvas;
  c.save();
  // Any transform of the caller is dropped until the final restore, so coordinates below are plain
  // surface pixels.
  c.resetTransform();
  // Copy replaces what the surface held instead of blending with it; the mode must go back to
  // SourceOver before the text and tiles are drawn.
  c.setGlobalCompositeOperation(CompositeOperation::Copy);
  c.setFillStyle(kBackground);
  c.fillRect(0, 0, width, height);
  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);

  const double header = std::clamp(height * 0.07, 28.0, 64.0);
  c.setFont(font(700, header * 0.42));
  c.setLetterSpacing(header * 0.06);
  c.setFillStyle(kText);
  c.setTextBaseline(TextBaseline::Middle);
  c.fillText("DRAWING SURFACE", 12, header / 2, width - 24);
  c.setLetterSpacing(0);

  const int columns = width > height ? 3 : 2;
  // Division rounded up: 3 columns give 2 rows, and 2 columns, used for tall or square surfaces,
  // give 3.
  const int rows = (6 + columns - 1) / columns;
  const double w = (width - 12.0) / columns;
  const double h = (height - header - 6.0) / rows;
  using Painter = void (*)(Canvas&, const Tile&, double);
  const std::array<std::pair<const char*, Painter>, 6> tiles{{
      {"GRADIENTS", drawGradients},
      {"COMPOSITING", drawCompositing},
      {"SHADOWS", drawShadows},
      {"LINES AND CURVES", drawLines},
      {"TEXT", drawText},
      {"SURFACES", drawSurfaces},
  }};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    // Taking 6 from each cell leaves the gap between neighbours. At 1280 × 720 the header is 50.4
    // and a cell is about 422.7 × 331.8, so tile 4 sits in column 1, row 1.
    const Tile outer{6 + w * (i % columns), header + h * (i / columns), w - 6, h - 6};
    const Tile inner = frameTile(c, outer, tiles[i].first);
    tiles[i].second(c, inner, timeSeconds);
  }
  c.restore();
}

}  // namespace podem
