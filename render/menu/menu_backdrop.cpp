/*
 * Draws the menu's moving scene: a nebula sky, drifting orbs and three tumbling rings with rays.
 * Free functions work out ring points, rays and orbs for a time t, and the drawing methods paint
 * those results. drawRings offers the three rings to the GPU pass first and strokes them in depth
 * bands when that returns false; the rays are added on top either way. Ring points and rays are
 * offsets from a centre that the drawing methods add, while orbs already carry surface positions.
 */
#include "render/menu/menu_backdrop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/shared/arena_layout.h"
#include "render/shared/colour_text.h"
#include "render/shared/palette.h"
#include "render/sky/nebula_fill.h"

namespace podem {
namespace {

constexpr int kRingSegments = 96;
constexpr int kRaysPerRing = 9;
constexpr int kDepthBands = 8;

// Two rotations applied one after the other, each about a fixed axis at a rate in radians per unit
// of t. The axes need not be unit length, but must not be zero, because rotate normalises them.
struct RingSpin {
  Vec3 firstAxis;
  double firstRate;
  Vec3 secondAxis;
  double secondRate;
};

constexpr RingSpin kRingSpins[3] = {{{1, 0.12, 0}, 0.34, {0, 0.2, 1}, 0.23},
                                    {{0.1, 1, 0}, 0.26, {1, 0, 0.35}, 0.17},
                                    {{0.72, 0.7, 0.1}, 0.19, {0.3, -0.8, 0.5}, 0.29}};

// The ranges and rates shared by one depth of orbs. Lengths are for scale 1 and are multiplied by
// s in orbAt, and trail is how much time's worth of movement the tail covers.
struct OrbLayer {
  const char* id;
  int count;
  double depth, radiusMin, radiusMax, alphaMin, alphaMax, driftX, driftY, trail, swirl, swirlRate, glow,
      twinkle, warmChance, rareChance;
};

constexpr OrbLayer kOrbLayers[3] = {
    {"far", 78, 0.2, 0.5, 1.2, 0.16, 0.38, -6, 1.5, 0.9, 20, 0.85, 3, 0.09, 0.26, 0.04},
    {"mid", 42, 0.55, 1.4, 2.8, 0.24, 0.54, -16, 4, 0.95, 38, 0.62, 9, 0.13, 0.3, 0.12},
    {"near", 14, 0.92, 3.2, 6.4, 0.34, 0.72, -44, 11, 1.05, 60, 0.45, 22, 0.18, 0.32, 0.2}};

Vec3 normalised(Vec3 a) {
  const double n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return {a.x / n, a.y / n, a.z / n};
}

// Rodrigues' rotation formula: the part of v along the axis stays, and the part across it turns by
// the angle in radians.
Vec3 rotate(Vec3 v, Vec3 axis, double angle) {
  const Vec3 a = normalised(axis);
  const double c = std::cos(angle), s = std::sin(angle);
  const Vec3 cross{a.y * v.z - a.z * v.y, a.z * v.x - a.x * v.z, a.x * v.y - a.y * v.x};
  const double dot = a.x * v.x + a.y * v.y + a.z * v.z;
  return {v.x * c + cross.x * s + a.x * dot * (1 - c), v.y * c + cross.y * s + a.y * dot * (1 - c),
          v.z * c + cross.z * s + a.z * dot * (1 - c)};
}

// Depth leaves out the radius, so with unit u and v it stays within −1 … 1 whatever the ring's
// size, as the banding and ray fading expect.
RingPoint pointOn(const RingBasis& basis, double radius, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  return {radius * (c * basis.u.x + s * basis.v.x), radius * (c * basis.u.y + s * basis.v.y),
          c * basis.u.z + s * basis.v.z};
}

// Folds v into −170 … span + 170.
double wrap(double v, double span) {
  const double period = span + 340;
  // fmod keeps the sign of its input, so the period is added and folded again. With span 1000 the
  // period is 1340, and v = −200 goes −30, 1310, then 1140. The margin of 170 on each side puts
  // the jump outside the surface.
  return std::fmod(std::fmod(v + 170, period) + period, period) - 170;
}

// One hash value is tested against stacked thresholds: in the far layer, below 0.04 is rare, below
// 0.30 warm, and the rest cool.
std::string_view toneOf(const std::string& key, const OrbLayer& layer) {
  const double h = keyedUnit(key + ":tone");
  if (h < layer.rareChance) return "rare";
  return h < layer.rareChance + layer.warmChance ? "warm" : "cool";
}

MenuOrb orbAt(const OrbLayer& layer, int i, double width, double height, double t,
              const MenuParallax& parallax, double s) {
  // The key and the trait names below seed each orb's values, which is how an orb keeps its traits
  // from frame to frame without being stored. Changing a name rearranges the orbs.
  const std::string key = std::string(layer.id) + ":" + std::to_string(i);
  const auto range = [&](std::string_view name, double lo, double hi) {
    return keyedRange(key, i, name, lo, hi);
  };
  const double bx = range("x", -170, width + 170);
  const double by = range("y", -170, height + 170);
  const double speed = range("speed", 0.7, 1.35);
  const double px = range("swirl-phase-x", 0, kTau);
  const double py = range("swirl-phase-y", 0, kTau);
  const double w = layer.swirlRate * range("swirl-rate", 0.8, 1.6);
  const double cx = layer.swirl * range("swirl-x", 0.5, 1.15) * s;
  const double cy = layer.swirl * range("swirl-y", 0.35, 0.8) * s;
  const double dx = layer.driftX * speed * s;
  const double dy = layer.driftY * speed * s;
  const double mx = t * dx + std::sin(w * t + px) * cx;
  const double my = t * dy + std::sin(0.78 * w * t + py) * cy;
  // The time derivatives of mx and my, so the tail follows the actual swirl. A change to either
  // path above must be repeated here; the 0.78 factor appears twice in vy for that reason.
  const double vx = dx + std::cos(w * t + px) * cx * w;
  const double vy = dy + std::cos(0.78 * w * t + py) * cy * 0.78 * w;
  MenuOrb orb;
  orb.x = wrap(bx + mx + parallax.shiftX(layer.depth, s), width);
  orb.y = wrap(by + my + parallax.shiftY(layer.depth, s), height);
  orb.radius = range("radius", layer.radiusMin, layer.radiusMax) * s;
  const double twinkle = std::sin(t * (0.7 + layer.depth) + range("phase", 0, kTau)) * layer.twinkle;
  // Twinkle may dim an orb to half its layer's minimum but not lift it over the maximum: 0.08 …
  // 0.38 for the far layer.
  orb.alpha = std::clamp(range("alpha", layer.alphaMin, layer.alphaMax) + twinkle, layer.alphaMin * 0.5,
                         layer.alphaMax);
  orb.glow = layer.glow * s;
  orb.tone = toneOf(key, layer);
  // Negated because the tail lies behind the direction of travel.
  orb.trailX = -vx * layer.trail;
  orb.trailY = -vy * layer.trail;
  return orb;
}

// The far end keeps the same colour at alpha 0, so the line fades without shifting towards another
// hue.
Gradient fadingLine(double x0, double y0, double x1, double y1, std::string_view colour) {
  Gradient g = Gradient::linear(x0, y0, x1, y1);
  g.addColorStop(0, colour);
  g.addColorStop(1, withAlpha(colour, 0));
  return g;
}

}  // namespace

void MenuParallax::update(const std::optional<PointerView>& pointer, double dt, double t) {
  // The idle target stays within ±0.92 across and ±0.66 down, inside the ±1 range the pointer is
  // clamped to.
  double tx = std::sin(0.21 * t) * 0.62 + std::sin(0.073 * t + 1.7) * 0.3;
  double ty = std::cos(0.17 * t) * 0.42 + std::sin(0.041 * t + 0.4) * 0.24;
  if (pointer) {
    tx = std::clamp(pointer->x, -1.0, 1.0);
    ty = std::clamp(pointer->y, -1.0, 1.0);
  }
  // Exponential easing makes the pace independent of frame rate: two half steps towards a fixed
  // target equal one full step. At dt = 1/60, k is about 0.072; a negative dt counts as 0 and
  // moves nothing.
  const double k = 1 - std::exp(-4.5 * std::max(dt, 0.0));
  x_ += (tx - x_) * k;
  y_ += (ty - y_) * k;
}

// Turns the x and y axes together, so u and v stay perpendicular unit vectors and the ring stays a
// true circle in space. ring must be 0, 1 or 2, as it indexes the spin table directly.
RingBasis ringBasis(int ring, double t) {
  const RingSpin& spin = kRingSpins[ring];
  const auto turn = [&](Vec3 v) {
    return rotate(rotate(v, spin.firstAxis, t * spin.firstRate), spin.secondAxis, t * spin.secondRate);
  };
  return {turn({1, 0, 0}), turn({0, 1, 0})};
}

std::vector<RingPoint> ringPoints(int ring, double radius, double t) {
  const RingBasis basis = ringBasis(ring, t);
  std::vector<RingPoint> points;
  // Inclusive bound: 97 points for 96 segments, the last closing the circle, so strokeRingBands
  // can read point k + 1 for its final segment.
  for (int k = 0; k <= kRingSegments; ++k) points.push_back(pointOn(basis, radius, kTau * k / kRingSegments));
  return points;
}

std::vector<RingRay> ringRays(int ring, double radius, double t) {
  const RingBasis basis = ringBasis(ring, t);
  const std::string key = "gyro-ray:" + std::to_string(ring);
  std::vector<RingRay> rays;
  for (int l = 0; l < kRaysPerRing; ++l) {
    const auto range = [&](std::string_view name, double lo, double hi) {
      return keyedRange(key, l, name, lo, hi);
    };
    // The angle along the ring is fixed for each ray, so the foot is carried round by the ring's
    // tumbling alone.
    const RingPoint foot = pointOn(basis, radius, range("along", 0, kTau));
    const double d = std::hypot(foot.x, foot.y);
    // f is a flicker from 0 to 1 with its own speed and phase per ray, and p below maps depth −1 …
    // 1 to 0 … 1, so far rays are shorter and dimmer.
    const double f = 0.5 + 0.5 * std::sin(t * range("speed", 0.55, 1.7) + range("phase", 0, kTau));
    const double p = (foot.depth + 1) / 2;
    RingRay ray;
    ray.x = foot.x;
    ray.y = foot.y;
    // A foot exactly on the centre has no outward direction; the ray then keeps its default of (1,
    // 0) and the division by zero is avoided.
    if (d > 0) {
      ray.dx = foot.x / d;
      ray.dy = foot.y / d;
    }
    ray.length = radius * range("length", 0.2, 0.55) * (0.4 + 0.6 * f) * (0.4 + 0.6 * p);
    // Fades rays whose foot appears close to the centre, where the outward direction swings round
    // abruptly. At d = 0.2 × radius, near is 0.5 and its square cuts alpha to a quarter.
    const double near = radius > 0 ? std::min(1.0, d / (0.4 * radius)) : 0.0;
    ray.alpha = range("alpha", 0.3, 0.7) * (0.35 + 0.65 * f) * (0.18 + 0.82 * p) * near * near;
    rays.push_back(ray);
  }
  return rays;
}

// Each ring breathes 0.8 radians behind the one before. MenuLayout::compute uses the same orbit
// radii and 1.15 factor for the play circle, so the two must change together.
double ringRadius(int ring, double width, double height, double t) {
  const ArenaLayout arena = ArenaLayout::compute(width, height, {64, 108, 152});
  return (arena.orbitRadii[ring] + 2.4 * std::sin(1.25 * t - 0.8 * ring) * arena.scale) * 1.15;
}

// Shares its phase with ringRadius, so a ring is brightest, at 1.22, when it is widest, and
// dimmest, at 0.78, when narrowest.
double ringBrightness(int ring, double t) {
  return 1 + 0.22 * std::sin(1.25 * t - 0.8 * ring);
}

std::vector<MenuOrb> menuOrbs(double width, double height, double t, const MenuParallax& parallax, double s) {
  std::vector<MenuOrb> orbs;
  // The table runs far, mid, near, and drawOrbs keeps that order, so nearer orbs cover farther
  // ones.
  for (const OrbLayer& layer : kOrbLayers) {
    for (int i = 0; i < layer.count; ++i) orbs.push_back(orbAt(layer, i, width, height, t, parallax, s));
  }
  return orbs;
}

void MenuBackdrop::drawBackdrop(Canvas& c, double width, double height, double t, double warmth) {
  c.save();
  c.setFillStyle(kPalette.background);
  c.fillRect(0, 0, width, height);
  fillNebulae(c, width, height, t, warmth);
  // Set again so that the wash does not depend on the alpha in force after the nebulae.
  c.setGlobalAlpha(1);
  Gradient wash = Gradient::radial(0.5 * width, 0.42 * height, 0, 0.5 * width, 0.42 * height,
                                   0.4 * std::max(width, height));
  wash.addColorStop(0, "rgba(52, 96, 158, 0.26)");
  wash.addColorStop(1, "rgba(9, 10, 15, 0)");
  c.setFillStyle(wash);
  c.fillRect(0, 0, width, height);
  c.restore();
}

void MenuBackdrop::drawInnerDisc(Canvas& c, const std::vector<RingPoint>& points, double cx, double cy) {
  // Starting at 1 keeps the gradient's radius positive even when the points are few or all at the
  // centre.
  double reach = 1;
  c.beginPath();
  for (std::size_t k = 0; k < points.size(); ++k) {
    reach = std::max(reach, std::hypot(points[k].x, points[k].y));
    if (k == 0) {
      c.moveTo(cx + points[k].x, cy + points[k].y);
    } else {
      c.lineTo(cx + points[k].x, cy + points[k].y);
    }
  }
  c.closePath();
  Gradient disc = Gradient::radial(cx, cy, 0, cx, cy, reach);
  disc.addColorStop(0, "rgba(70, 110, 180, 0.56)");
  disc.addColorStop(0.72, "rgba(48, 80, 145, 0.34)");
  disc.addColorStop(1, "rgba(27, 48, 95, 0.14)");
  c.setShadowBlur(0);
  c.setFillStyle(disc);
  c.fill();
}

// Strokes one ring with width and alpha varying by depth. Grouping the segments into eight bands
// needs at most eight strokes instead of 96, and going from band 0 up puts the near side over the
// far side. points must hold the 97 entries ringPoints returns.
void MenuBackdrop::strokeRingBands(Canvas& c, const std::vector<RingPoint>& points, double cx, double cy,
                                   std::string_view colour, double width, double alpha) {
  std::array<std::vector<int>, kDepthBands> bands;
  for (int k = 0; k < kRingSegments; ++k) {
    const double m = (points[k].depth + points[k + 1].depth) / 2;
    // Maps a mean depth of −1 … 1 to a band: 0 gives 4, and the min keeps a depth of 1 in band 7
    // instead of past the end.
    bands[std::min(kDepthBands - 1, static_cast<int>(std::floor((m + 1) / 2 * kDepthBands)))].push_back(k);
  }
  c.setStrokeStyle(colour);
  c.setLineCap(LineCap::Round);
  for (int band = 0; band < kDepthBands; ++band) {
    if (bands[band].empty()) continue;
    // The band's middle stands for all its segments: band 0 has k = 0.0625 and about 0.21 of the
    // alpha, band 7 has 0.9375 and about 0.95.
    const double k = (band + 0.5) / kDepthBands;
    c.setGlobalAlpha(std::clamp(alpha * (0.16 + 0.84 * k), 0.0, 1.0));
    c.setLineWidth(std::max(1.0, width * (0.55 + 0.45 * k)));
    c.beginPath();
    for (int segment : bands[band]) {
      c.moveTo(cx + points[segment].x, cy + points[segment].y);
      c.lineTo(cx + points[segment + 1].x, cy + points[segment + 1].y);
    }
    c.stroke();
  }
}

void MenuBackdrop::drawRay(Canvas& c, const RingRay& ray, double cx, double cy, std::string_view colour,
                           double b, double s) {
  const double a = ray.alpha * b;
  // Too faint to matter, so the gradients and strokes are saved.
  if (a < 0.012) return;
  const double x0 = cx + ray.x, y0 = cy + ray.y;
  const double x1 = x0 + ray.dx * ray.length, y1 = y0 + ray.dy * ray.length;
  c.setStrokeStyle(fadingLine(x0, y0, x1, y1, colour));
  c.setLineCap(LineCap::Round);
  // A wide, dim stroke first as a halo, then a narrow one at full strength over it.
  for (auto [width, alpha] :
       {std::pair{std::max(1.0, 6.5 * s), a * 0.3}, std::pair{std::max(1.0, 2.2 * s), a}}) {
    c.setGlobalAlpha(std::clamp(alpha, 0.0, 1.0));
    c.setLineWidth(width);
    c.beginPath();
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
    c.stroke();
  }
  const double glowRadius = std::max(1.0, 7 * s);
  Gradient glow = Gradient::radial(x0, y0, 0, x0, y0, glowRadius);
  glow.addColorStop(0, colour);
  glow.addColorStop(1, withAlpha(colour, 0));
  c.setGlobalAlpha(std::clamp(a * 0.55, 0.0, 1.0));
  c.setFillStyle(glow);
  c.beginPath();
  c.arc(x0, y0, glowRadius, 0, kTau);
  c.fill();
}

// Returning false tells drawRings to stroke the rings itself, so nothing is drawn to the canvas
// here before the pass has succeeded. A failure with an empty error text is not reported.
bool MenuBackdrop::drawRingPass(Canvas& c, double width, double height, const std::vector<RingStrokes>& rings,
                                ShaderPasses& passes) {
  RingPass* pass = passes.rings(c.surface());
  if (pass == nullptr) return false;
  std::string error;
  const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  if (!pass->render(c, w, h, rings, error)) {
    if (!error.empty()) passes.reportFailure("ring", error);
    return false;
  }
  c.save();
  c.setGlobalAlpha(1);
  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
  c.drawSurface(pass->image(), 0, 0, w, h);
  c.restore();
  return true;
}

void MenuBackdrop::drawRings(Canvas& c, double width, double height, double t, double s, double ringCenterY,
                             const MenuParallax& parallax, ShaderPasses* passes) {
  const double cx = width / 2 + parallax.shiftX(MenuParallax::kRingDepth, s);
  const double cy = ringCenterY + parallax.shiftY(MenuParallax::kRingDepth, s);
  c.save();
  // Filled before the strokes so the rings lie over it; it takes the shape of ring 0 at this
  // moment and so tilts with it.
  drawInnerDisc(c, ringPoints(0, ringRadius(0, width, height, t), t), cx, cy);
  struct Lit {
    std::vector<RingPoint> points;
    std::vector<RingRay> rays;
    std::string colour;
    std::string halo;
    double brightness;
  };
  std::vector<Lit> lit;
  std::vector<RingStrokes> strokes;
  for (int j = 0; j < 3; ++j) {
    const double radius = ringRadius(j, width, height, t);
    // j / 2.0 gives 0, 0.5 and 1: the inner colour, an even mix and the outer colour.
    const std::string colour = mixRgba(kPalette.innerOrbit, kPalette.outerOrbit, j / 2.0);
    const double b = ringBrightness(j, t);
    lit.push_back({ringPoints(j, radius, t), ringRays(j, radius, t), colour,
                   mixRgba(kPalette.innerOrbitHalo, kPalette.outerOrbitHalo, j / 2.0), b});
    RingStrokes ring{
        {}, cx, cy, rgbaToUnit(colour), {16 * s, 9 * s, 3.8 * s}, {0.13 * b, 0.17 * b, 0.38 * b}};
    for (const RingPoint& p : lit.back().points) ring.points.push_back({p.x, p.y, p.depth});
    strokes.push_back(std::move(ring));
  }
  // The rings are stroked here when there is no pass or it drew nothing. Widths match those given
  // to the pass, going from widest to narrowest so the bright line ends up on top.
  if (!passes || !drawRingPass(c, width, height, strokes, *passes)) {
    for (const Lit& ring : lit) {
      strokeRingBands(c, ring.points, cx, cy, ring.halo, 16 * s, 0.34 * ring.brightness);
      strokeRingBands(c, ring.points, cx, cy, ring.halo, 9 * s, 0.46 * ring.brightness);
      strokeRingBands(c, ring.points, cx, cy, ring.colour, 3.8 * s, ring.brightness);
    }
  }
  // Rays add their light to what is beneath, so crossings brighten; the restore below ends this
  // mode.
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  for (const Lit& ring : lit) {
    for (const RingRay& ray : ring.rays) drawRay(c, ray, cx, cy, ring.colour, ring.brightness, s);
  }
  c.restore();
}

void MenuBackdrop::drawOrb(Canvas& c, const MenuOrb& orb) {
  const std::string_view colour = kMenuOrbTones.of(orb.tone);
  c.save();
  c.setStrokeStyle(fadingLine(orb.x, orb.y, orb.x + orb.trailX, orb.y + orb.trailY, colour));
  c.setLineWidth(std::max(0.6, 1.1 * orb.radius));
  c.setLineCap(LineCap::Round);
  c.setGlobalAlpha(std::clamp(orb.alpha * 0.5, 0.0, 1.0));
  c.beginPath();
  c.moveTo(orb.x, orb.y);
  c.lineTo(orb.x + orb.trailX, orb.y + orb.trailY);
  c.stroke();
  c.setGlobalAlpha(std::clamp(orb.alpha, 0.0, 1.0));
  c.setFillStyle(colour);
  // The shadow is set only after the tail is stroked, so this glow belongs to the orb's body.
  c.setShadowColor(colour);
  c.setShadowBlur(orb.glow);
  c.beginPath();
  c.arc(orb.x, orb.y, orb.radius, 0, kTau);
  c.fill();
  // Only larger orbs get a bright centre. Far orbs, at most 1.2 × s in radius, gain one only at
  // scales above 2.
  if (orb.radius > 2.4) {
    c.setShadowBlur(0);
    c.setGlobalAlpha(std::min(0.85, 1.25 * orb.alpha));
    c.setFillStyle(kPalette.text);
    c.beginPath();
    c.arc(orb.x, orb.y, 0.3 * orb.radius, 0, kTau);
    c.fill();
  }
  c.restore();
}

void MenuBackdrop::drawOrbs(Canvas& c, const std::vector<MenuOrb>& orbs) {
  for (const MenuOrb& orb : orbs) drawOrb(c, orb);
}

void MenuBackdrop::drawCardSky(Canvas& c, double width, double height, double t) {
  c.save();
  c.resetTransform();
  c.clearRect(0, 0, width, height);
  // The warmth swings over 0 … 1 about once every 20 units of t.
  drawBackdrop(c, width, height, t, 0.5 + 0.5 * std::sin(0.31 * t));
  // A fresh MenuParallax has zero shift, so these orbs drift but do not lean with the pointer.
  drawOrbs(c, menuOrbs(width, height, t, MenuParallax{}, std::min(width, height) / 720));
  c.restore();
}

}  // namespace podem
