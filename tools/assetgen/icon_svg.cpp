/*
 * Builds the icon as SVG text, scaling the fractions from the icon geometry to a 512-unit canvas.
 * iconSvg writes the gradient and filter definitions, then appends the tile, orbits and craft in
 * that order, because later SVG elements paint over earlier ones. The helpers refer to the ids
 * tile, glow and craftGlow, which must match those definitions.
 */
#include "tools/assetgen/icon_svg.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/icon_geometry.h"

namespace podem::assetgen {
namespace {

constexpr double kSize = 512.0;

// Two decimals mean a hundredth of a unit on the 512 canvas, which keeps the file short.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// An SVG arc path along a circle about the centre from angle a0 to a1 (screen angles, clockwise).
std::string arcPath(double radius, double a0, double a1) {
  const double c = kSize / 2.0;
  const auto point = [&](double a) {
    return number(c + radius * std::cos(a)) + " " + number(c + radius * std::sin(a));
  };
  // Two arcs of the same radius join the same end points, and this flag picks the longer one when
  // the span exceeds half a turn. The hazard spans 0.37 pi, so it gets 0. The fixed 1 after it
  // draws towards growing angles, so a1 must be greater than a0.
  const int large = a1 - a0 > std::numbers::pi ? 1 : 0;
  return "M " + point(a0) + " A " + number(radius) + " " + number(radius) + " 0 " + std::to_string(large) +
         " 1 " + point(a1);
}

std::string tile() {
  const double inset = icon::kTileInset * kSize;
  const double side = kSize - 2.0 * inset;
  // The corner is a fraction of the tile's side, not of the canvas: 0.2 of 471.04 gives 94.21.
  const std::string corner = number(icon::kTileCorner * side);
  return "  <rect x=\"" + number(inset) + "\" y=\"" + number(inset) + "\" width=\"" + number(side) +
         "\" height=\"" + number(side) + "\" rx=\"" + corner + "\" fill=\"url(#tile)\" stroke=\"" +
         icon::kTileEdge + "\" stroke-width=\"2\"/>\n";
}

std::string orbits() {
  std::string out;
  for (std::size_t i = 0; i < icon::kOrbitRadii.size(); ++i) {
    out += "  <circle cx=\"256\" cy=\"256\" r=\"" + number(icon::kOrbitRadii[i] * kSize) +
           "\" fill=\"none\" filter=\"url(#glow)\" stroke=\"" + icon::kOrbitColours[i] +
           "\" stroke-width=\"" + number(icon::kOrbitWidth * kSize) + "\"/>\n";
  }
  // One path on the middle orbit is stroked twice: 25.60 wide with a glow, then 8.96 wide for the
  // bright core, which has to come second to stay visible.
  const std::string hazard = arcPath(icon::kOrbitRadii[1] * kSize, icon::kHazardFrom, icon::kHazardTo);
  out += "  <path d=\"" + hazard + "\" fill=\"none\" stroke=\"" + icon::kHazard + "\" stroke-width=\"" +
         number(icon::kHazardWidth * kSize) + "\" stroke-linecap=\"round\" filter=\"url(#glow)\"/>\n";
  out += "  <path d=\"" + hazard + "\" fill=\"none\" stroke=\"" + icon::kHazardCore + "\" stroke-width=\"" +
         number(icon::kHazardWidth * 0.35 * kSize) + "\" stroke-linecap=\"round\"/>\n";
  return out;
}

std::string craft() {
  const double far = icon::kOrbitRadii[2] * kSize;
  std::string out;
  constexpr int kTrailSteps = 14;
  // The trail is 14 short arcs drawn from its faint end towards the craft. For j = 0 the arc ends
  // at the full sweep; for j = 13 it starts exactly at the craft's angle. Neighbours share an end
  // angle, so no gap opens between them.
  for (int j = 0; j < kTrailSteps; ++j) {
    const double p = static_cast<double>(j + 1) / kTrailSteps;
    const double a0 =
        icon::kCraftAngle + icon::kTrailSweep * (1.0 - static_cast<double>(j + 1) / kTrailSteps);
    const double a1 = icon::kCraftAngle + icon::kTrailSweep * (1.0 - static_cast<double>(j) / kTrailSteps);
    // Opacity grows with the square of p, from almost nothing to 0.7 at the craft, and is only
    // 0.175 halfway; the width grows linearly to 30.72.
    out += "  <path d=\"" + arcPath(far, a0, a1) + "\" fill=\"none\" stroke=\"" + icon::kCraftCore +
           "\" stroke-opacity=\"" + number(0.7 * p * p) + "\" stroke-width=\"" +
           number((0.015 + 0.045 * p) * kSize) + "\"/>\n";
  }
  const double x = kSize / 2.0 + far * std::cos(icon::kCraftAngle);
  const double y = kSize / 2.0 + far * std::sin(icon::kCraftAngle);
  // The heading is tangent to the orbit, a quarter turn from the radius: -0.22 pi + 0.5 pi is 50.4
  // degrees. The rotation below is given the ellipse's own centre, since SVG would otherwise turn
  // it about the canvas origin.
  const double degrees = (icon::kCraftAngle + std::numbers::pi / 2) * 180.0 / std::numbers::pi;
  out += "  <ellipse cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" rx=\"" +
         number(icon::kCraftLength * kSize) + "\" ry=\"" + number(icon::kCraftWidth * kSize) +
         "\" transform=\"rotate(" + number(degrees) + " " + number(x) + " " + number(y) + ")\" fill=\"" +
         icon::kCraft + "\" filter=\"url(#craftGlow)\"/>\n";
  out += "  <circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" +
         number(icon::kCraftWidth * 0.55 * kSize) + "\" fill=\"" + icon::kCraftCore + "\"/>\n";
  out += "  <circle cx=\"256\" cy=\"256\" r=\"" + number(icon::kCentreRadius * kSize) + "\" fill=\"" +
         icon::kCentre + "\"/>\n";
  return out;
}

}  // namespace

std::string iconSvg() {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
      "  <title>Podem 3</title>\n"
      "  <defs>\n"
      "    <radialGradient id=\"tile\" cx=\"256\" cy=\"215\" r=\"317\" gradientUnits=\"userSpaceOnUse\">\n"
      "      <stop offset=\"0\" stop-color=\"" +
      std::string(icon::kTileTop) +
      "\"/>\n"
      "      <stop offset=\"1\" stop-color=\"" +
      std::string(icon::kTileBottom) +
      "\"/>\n"
      "    </radialGradient>\n"
      "    <filter id=\"glow\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">\n"
      "      <feGaussianBlur in=\"SourceGraphic\" stdDeviation=\"5\" result=\"blur\"/>\n"
      "      <feMerge><feMergeNode in=\"blur\"/><feMergeNode in=\"SourceGraphic\"/></feMerge>\n"
      "    </filter>\n"
      "    <filter id=\"craftGlow\" x=\"-100%\" y=\"-100%\" width=\"300%\" height=\"300%\">\n"
      "      <feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"16\" result=\"halo\"/>\n"
      "      <feFlood flood-color=\"" +
      std::string(icon::kCraftCore) +
      "\"/>\n"
      "      <feComposite in2=\"halo\" operator=\"in\" result=\"tint\"/>\n"
      "      <feMerge><feMergeNode in=\"tint\"/><feMergeNode in=\"SourceGraphic\"/></feMerge>\n"
      "    </filter>\n"
      "  </defs>\n";
  svg += tile();
  svg += orbits();
  svg += craft();
  svg += "</svg>\n";
  return svg;
}

}  // namespace podem::assetgen
