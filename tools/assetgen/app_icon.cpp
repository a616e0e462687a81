/*
 * Draws the app icon on a Canvas in one of two motifs chosen by size. Larger icons get glowing
 * orbits and a fading trail; small ones get fewer shapes, with edges placed on whole pixels to
 * stay sharp. Both paint the tile first, then the orbits, the hazard arc and the craft, each over
 * the last. Most lengths are fractions of the icon size, and canvas settings carry over from one
 * step to the next, so the order of calls matters.
 */
#include "tools/assetgen/app_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "tools/assetgen/icon_geometry.h"

namespace podem::assetgen {
namespace {

constexpr double kSimpleLimit = 32;  // at and below this size the simplified motif is drawn

// Only builds the path, clockwise from the top left, and leaves filling or stroking to the caller.
// The radius must not exceed half the side, or the straight edges would run backwards.
void roundedSquare(Canvas& canvas, double x, double y, double side, double radius) {
  canvas.beginPath();
  canvas.moveTo(x + radius, y);
  canvas.lineTo(x + side - radius, y);
  canvas.arc(x + side - radius, y + radius, radius, -std::numbers::pi / 2, 0.0);
  canvas.lineTo(x + side, y + side - radius);
  canvas.arc(x + side - radius, y + side - radius, radius, 0.0, std::numbers::pi / 2);
  canvas.lineTo(x + radius, y + side);
  canvas.arc(x + radius, y + side - radius, radius, std::numbers::pi / 2, std::numbers::pi);
  canvas.lineTo(x, y + radius);
  canvas.arc(x + radius, y + radius, radius, std::numbers::pi, 1.5 * std::numbers::pi);
  canvas.closePath();
}

// Strokes with whatever shadow and alpha are set, and leaves its colour and line width behind on
// the canvas.
void ring(Canvas& canvas, double cx, double cy, double radius, const char* colour, double width) {
  canvas.beginPath();
  canvas.arc(cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
  canvas.setStrokeStyle(colour);
  canvas.setLineWidth(width);
  canvas.stroke();
}

}  // namespace

void AppIcon::draw(Canvas& canvas, int size) {
  // The drawing below changes styles, shadow and line caps; save and restore keep that from the
  // caller.
  canvas.save();
  if (size <= kSimpleLimit) {
    drawSimple(canvas, size);
  } else {
    drawFull(canvas, size);
  }
  canvas.restore();
}

void AppIcon::drawTile(Canvas& canvas, double size, bool detailed) {
  // The margin is rounded to whole pixels so that the tile's edges stay sharp. The simple tile has
  // none and fills the icon.
  const double inset = detailed ? std::round(icon::kTileInset * size) : 0.0;
  const double side = size - 2.0 * inset;
  Gradient fill = Gradient::radial(size * 0.5, size * 0.42, 0.0, size * 0.5, size * 0.5, size * 0.62);
  fill.addColorStop(0.0, icon::kTileTop);
  fill.addColorStop(1.0, icon::kTileBottom);
  roundedSquare(canvas, inset, inset, side, icon::kTileCorner * side);
  canvas.setFillStyle(fill);
  canvas.fill();
  if (detailed) {
    // Moved in by half a pixel, so a line one pixel wide covers whole pixels instead of straddling
    // two. The line is one pixel up to size 256 and grows from there, to 2 at 512.
    roundedSquare(canvas, inset + 0.5, inset + 0.5, side - 1.0, icon::kTileCorner * side);
    canvas.setStrokeStyle(icon::kTileEdge);
    canvas.setLineWidth(std::max(1.0, size / 256.0));
    canvas.stroke();
  }
}

void AppIcon::drawFull(Canvas& canvas, double size) {
  drawTile(canvas, size, true);
  const double c = size / 2.0;
  const double k = size;
  canvas.setShadowBlur(0.02 * k);
  for (std::size_t i = 0; i < icon::kOrbitRadii.size(); ++i) {
    canvas.setShadowColor(icon::kOrbitColours[i]);
    ring(canvas, c, c, icon::kOrbitRadii[i] * k, icon::kOrbitColours[i], icon::kOrbitWidth * k);
  }
  // Hazard arc on the middle orbit, with a hot core.
  canvas.setLineCap(LineCap::Round);
  canvas.setShadowColor(icon::kHazard);
  canvas.setShadowBlur(0.04 * k);
  // The same arc is stroked twice: the wide one first, then a core 35 percent as wide on top of
  // it.
  for (const auto& [colour, width] : {std::pair{icon::kHazard, icon::kHazardWidth},
                                      std::pair{icon::kHazardCore, icon::kHazardWidth * 0.35}}) {
    canvas.beginPath();
    canvas.arc(c, c, icon::kOrbitRadii[1] * k, icon::kHazardFrom, icon::kHazardTo);
    canvas.setStrokeStyle(colour);
    canvas.setLineWidth(width * k);
    canvas.stroke();
  }
  // The trail: short arcs behind the craft, fading and thinning away from it.
  const double far = icon::kOrbitRadii[2] * k;
  canvas.setShadowBlur(0.0);
  constexpr int kTrailSteps = 14;
  // Steps run from the far end of the trail to the craft. At j = 0, p is 1/14 and the alpha about
  // 0.004; at j = 13, p is 1, the alpha 0.7, the width 0.06 of the size, and a1 is exactly the
  // craft's angle.
  for (int j = 0; j < kTrailSteps; ++j) {
    const double a0 = icon::kCraftAngle + icon::kTrailSweep * (1.0 - static_cast<double>(j) / kTrailSteps);
    const double a1 =
        icon::kCraftAngle + icon::kTrailSweep * (1.0 - static_cast<double>(j + 1) / kTrailSteps);
    const double p = static_cast<double>(j + 1) / kTrailSteps;
    canvas.beginPath();
    canvas.arc(c, c, far, a1, a0);
    canvas.setGlobalAlpha(0.7 * p * p);
    canvas.setStrokeStyle(icon::kCraftCore);
    canvas.setLineWidth((0.015 + 0.045 * p) * k);
    canvas.stroke();
  }
  // Without this the craft and the centre would be drawn at the trail's last alpha, 0.7.
  canvas.setGlobalAlpha(1.0);
  // The craft, heading along its orbit (clockwise travel, so the trail lies at larger angles).
  const double x = c + far * std::cos(icon::kCraftAngle);
  const double y = c + far * std::sin(icon::kCraftAngle);
  canvas.setShadowColor(icon::kCraftCore);
  canvas.setShadowBlur(0.07 * k);
  canvas.beginPath();
  // The quarter turn added to the craft's angle lays the length along the orbit instead of across
  // it.
  canvas.ellipse(x, y, icon::kCraftLength * k, icon::kCraftWidth * k,
                 icon::kCraftAngle + std::numbers::pi / 2, 0.0, 2.0 * std::numbers::pi);
  canvas.setFillStyle(icon::kCraft);
  canvas.fill();
  canvas.beginPath();
  canvas.arc(x, y, icon::kCraftWidth * 0.55 * k, 0.0, 2.0 * std::numbers::pi);
  canvas.setFillStyle(icon::kCraftCore);
  canvas.fill();
  canvas.setShadowBlur(0.0);
  canvas.beginPath();
  canvas.arc(c, c, icon::kCentreRadius * k, 0.0, 2.0 * std::numbers::pi);
  canvas.setFillStyle(icon::kCentre);
  canvas.fill();
}

void AppIcon::drawSimple(Canvas& canvas, int size) {
  drawTile(canvas, size, false);
  const double c = size / 2.0;
  // Line width a whole number of pixels; radii chosen so both edges of each ring fall on pixel edges.
  const double width = std::max(1.0, std::round(size / 14.0));
  // An odd line width needs a radius ending in a half: at size 16 the width is 1, so a radius of n
  // + 0.5 puts the edges at n and n + 1. At size 32 the width is 2 and whole radii do the same.
  const double offset = std::fmod(width, 2.0) == 1.0 ? 0.5 : 0.0;
  const double inner = std::round(icon::kOrbitRadii[0] * size * 1.15) + offset;
  const double far = std::round(icon::kOrbitRadii[2] * size * 1.05) + offset;
  ring(canvas, c, c, inner, icon::kOrbitColours[0], width);
  ring(canvas, c, c, far, icon::kOrbitColours[2], width);
  canvas.setLineCap(LineCap::Butt);
  canvas.beginPath();
  canvas.arc(c, c, inner, icon::kHazardFrom, icon::kHazardTo + 0.2);
  canvas.setStrokeStyle(icon::kHazard);
  canvas.setLineWidth(width + (size >= 24 ? 1.0 : 0.0));
  canvas.stroke();
  // The craft: a bright disc centred on a pixel (or pixel corner) on the far orbit.
  const double radius = std::max(1.5, std::round(size * 0.09 * 2.0) / 2.0);
  // The radius is a multiple of a half. At size 16 it is 1.5, a diameter of 3, so the centre goes
  // to the middle of a pixel; at size 32 it is 3, a diameter of 6, so the centre goes to a pixel
  // corner.
  const double snap = std::fmod(radius * 2.0, 2.0) == 1.0 ? 0.5 : 0.0;
  const double x = std::round(c + far * std::cos(icon::kCraftAngle) - snap) + snap;
  const double y = std::round(c + far * std::sin(icon::kCraftAngle) - snap) + snap;
  canvas.beginPath();
  // Reaches 0.75 beyond the disc drawn over it, which leaves a thin rim in the core colour.
  canvas.arc(x, y, radius + 0.5, 0.0, 2.0 * std::numbers::pi);
  canvas.setFillStyle(icon::kCraftCore);
  canvas.fill();
  canvas.beginPath();
  canvas.arc(x, y, radius - 0.25, 0.0, 2.0 * std::numbers::pi);
  canvas.setFillStyle(icon::kCraft);
  canvas.fill();
}

}  // namespace podem::assetgen
