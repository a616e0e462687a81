/*
 * Composes a title menu frame from the backdrop, rings, play mark, orbs, title and item rows, back
 * to front. draw first updates the parallax, then takes sizes from MenuLayout and clears and
 * paints the whole surface before moving the origin to the safe frame, in whose pixels the rest is
 * placed. The title is laid out once in the constructor, and one warmth value tints both it and
 * the backdrop. Movement is computed from t, apart from the pointer parallax and the flash age
 * carried by the screen state.
 */
#include "render/menu/menu_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "render/hud/notice_line.h"
#include "render/menu/menu_ornaments.h"
#include "render/shared/colour_text.h"
#include "render/shared/palette.h"

namespace podem {
namespace {

// Depth of the title's extrusion in face units. The deepest layer is shifted by -0.62 × 0.62 =
// -0.3844 units in x, the number draw uses to centre the title; changing this depth or the shift
// in drawTitle means changing that number too.
constexpr double kExtrusion = 0.62;
constexpr int kFlareRays = 30;

// Holds face units or pixels, depending on the step; toScreen in drawTitleFlare converts the first
// to the second.
struct FacePoint {
  double x;
  double y;
};

// Strokes every segment of a laid-out text at origin (ox, oy) with unit u, shifted by (dx, dy).
void traceFace(Canvas& c, const FaceText& text, double ox, double oy, double u, double dx, double dy) {
  // Builds the path without stroking it, so width, colour and caps are the caller's. The shift is
  // in pixels, while offset and segment points are in face units.
  c.beginPath();
  for (const PlacedGlyph& g : text.glyphs) {
    for (const FaceSegment& s : g.glyph->segments) {
      c.moveTo(ox + (g.offset + TitleFace::slantX(s.x1, s.y1)) * u + dx, oy + s.y1 * u + dy);
      c.lineTo(ox + (g.offset + TitleFace::slantX(s.x2, s.y2)) * u + dx, oy + s.y2 * u + dy);
    }
  }
}

}  // namespace

// The laid-out text points at glyphs in TitleFace's static table, which outlives this view.
MenuView::MenuView() : title_(TitleFace::layoutText("PODEM 3")) {}

void MenuView::strokeTitle(Canvas& c, double ox, double oy, double u, double dx, double dy) const {
  traceFace(c, title_, ox, oy, u, dx, dy);
  c.stroke();
}

// Adds a soft horizontal band and rays that start on the title's strokes and point away from its
// middle. Ray properties come from hashes of the ray number, so rays keep their places from frame
// to frame while t changes length and alpha.
void MenuView::drawTitleFlare(Canvas& c, double ox, double oy, double u, double t) const {
  const double length = 1.56 * title_.width * u;
  const double cx = ox + title_.width * u / 2;
  const double cy = oy + 2.5 * u;
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Lighter);
  Gradient band = Gradient::linear(cx - length / 2, cy, cx + length / 2, cy);
  band.addColorStop(0, withAlpha(kPalette.menuTitleHalo, 0));
  band.addColorStop(0.5, kPalette.menuTitleHalo);
  band.addColorStop(1, withAlpha(kPalette.menuTitleHalo, 0));
  c.setGlobalAlpha(std::clamp(0.34 + 0.1 * std::sin(1.3 * t), 0.0, 1.0));
  c.setFillStyle(band);
  c.fillRect(cx - length / 2, cy - 0.14 * u, length, 0.28 * u);

  std::vector<std::pair<const PlacedGlyph*, const FaceSegment*>> segments;
  for (const PlacedGlyph& g : title_.glyphs) {
    for (const FaceSegment& s : g.glyph->segments) segments.emplace_back(&g, &s);
  }
  const auto toScreen = [&](FacePoint p) {
    return FacePoint{ox + TitleFace::slantX(p.x, p.y) * u, oy + p.y * u};
  };
  c.setLineCap(LineCap::Round);
  for (int j = 0; j < kFlareRays; ++j) {
    const std::string key = "ray:" + std::to_string(j);
    const auto range = [&](std::string_view name, double lo, double hi) {
      return keyedRange(key, j, name, lo, hi);
    };
    const auto index = static_cast<std::size_t>(std::floor(keyedUnit(key + ":stroke") * segments.size()));
    // The hashed value picks one stroke of the title; min holds the index on the last entry should
    // rounding reach the size. The list must not be empty, which the title's glyphs ensure.
    const auto [glyph, segment] = segments[std::min(index, segments.size() - 1)];
    const double along = range("along", 0.12, 0.88);
    const FacePoint start{glyph->offset + segment->x1 + (segment->x2 - segment->x1) * along,
                          segment->y1 + (segment->y2 - segment->y1) * along};
    // The direction is taken from the title's centre in unslanted face units, 2.5 being half the
    // glyph height; toScreen applies the lean to both ends afterwards. The small floor on norm
    // avoids a division by zero for a start exactly at the centre.
    const double ax = start.x - title_.width / 2, ay = start.y - 2.5;
    const double norm = std::max(1e-9, std::hypot(ax, ay));
    // v swings between 0.1 and 1, so a ray shrinks without vanishing. It scales alpha as well,
    // which makes short rays faint.
    const double v = 0.55 + 0.45 * std::sin(t * range("speed", 0.7, 1.9) + range("phase", 0, kTau));
    const double len = range("length", 1.6, 6.8) * v;
    const FacePoint a = toScreen(start);
    const FacePoint b = toScreen({start.x + ax / norm * len, start.y + ay / norm * len});
    Gradient ray = Gradient::linear(a.x, a.y, b.x, b.y);
    ray.addColorStop(0, kPalette.menuCool);
    ray.addColorStop(1, withAlpha(kPalette.menuCool, 0));
    c.setStrokeStyle(ray);
    c.setGlobalAlpha(std::clamp(range("alpha", 0.22, 0.66) * v, 0.0, 1.0));
    c.setLineWidth(std::max(0.5, range("width", 0.05, 0.17) * u));
    c.beginPath();
    c.moveTo(a.x, a.y);
    c.lineTo(b.x, b.y);
    c.stroke();
  }
  c.restore();
}

// Paints from back to front: the flare, nine extrusion layers, a wide halo and the bright face.
// The order matters because later strokes cover earlier ones.
void MenuView::drawTitle(Canvas& c, double ox, double oy, double u, double warmth, double t) const {
  drawTitleFlare(c, ox, oy, u, t);
  const std::string depth = mixHex(kTitleDepthTones.cool, kTitleDepthTones.warm, warmth);
  const std::string back = mixHex("#141a2e", "#2a1a12", warmth);
  c.save();
  c.setLineCap(LineCap::Square);
  c.setLineWidth(0.6 * u);
  // Starts at the deepest layer and works towards the face, moving up and right. Layer 9 is
  // shifted by the full (-0.3844, 0.4836) units and has mix weight 0; layer 1 has a ninth of that
  // shift and weight 8/9.
  for (int j = 9; j >= 1; --j) {
    const double f = j / 9.0;
    const double k = kExtrusion * u * f;
    c.setStrokeStyle(mixHex(back, depth, 1 - f));
    strokeTitle(c, ox, oy, u, -0.62 * k, 0.78 * k);
  }
  const std::string halo = mixHex(kPalette.menuTitleHaloSolid, depth, warmth);
  // The halo is 0.92 units wide and the face 0.6, so a rim of 0.16 units shows on either side.
  c.setLineWidth(0.92 * u);
  c.setStrokeStyle(halo);
  c.setGlobalAlpha(0.5);
  c.setShadowColor(halo);
  c.setShadowBlur(2.6 * u);
  strokeTitle(c, ox, oy, u, 0, 0);
  c.setLineWidth(0.6 * u);
  c.setStrokeStyle(kPalette.text);
  c.setGlobalAlpha(1);
  c.setShadowBlur(0.8 * u);
  strokeTitle(c, ox, oy, u, 0, 0);
  c.restore();
}

void MenuView::drawPlayMark(Canvas& c, const MenuLayout& layout, double cx, double cy, double t,
                            bool focused) {
  const FaceGlyph& play = TitleFace::glyph("\xE2\x96\xB6");
  const double o = layout.playInnerRadius * 1.2 / 3.6;
  const RingBasis basis = ringBasis(0, t);
  Polygon polygon;
  double depthSum = 0;
  for (const FaceSegment& s : play.segments) {
    // (3.1 / 3, 2.5) is the centroid of the triangle's corners, so the mark turns about its own
    // middle. The first point of each segment is enough, because the three segments form a closed
    // loop.
    const double a = (s.x1 - 3.1 / 3) * o, b = (s.y1 - 2.5) * o;
    polygon.emplace_back(cx + a * basis.u.x + b * basis.v.x, cy + a * basis.u.y + b * basis.v.y);
    depthSum += (a * basis.u.z + b * basis.v.z) / std::max(1e-9, std::hypot(a, b));
  }
  const double h = 0.78 + 0.22 * depthSum / play.segments.size();
  MenuOrnaments::goldFill(c, polygon, o, t, focused, h);
}

void MenuView::drawRows(Canvas& c, double width, double height, double t, const ScreenState& screen) {
  const double s = std::min(width, height) / 720;
  for (const MenuItem& item : menuItems(width, height, screen.menu, screen.pixelScale)) {
    const bool focused = screen.menuFocus == item.id;
    // The flash falls from 1 to 0 over an age of 0.45. At age 0.225 f is 0.5, so the item is drawn
    // at 1.05 times its size and the burst ring below has 1.275 × 0.84 units as its radius before
    // that scaling.
    const double f = (screen.menuFlash && screen.menuFlash->id == item.id)
                         ? std::max(0.0, 1 - screen.menuFlash->age / 0.45)
                         : 0.0;
    const bool muted = itemMuted(item.id, screen.menu);
    const bool lit = focused || f > 0;
    const MenuItemTone tone = itemTone(item.id);
    const std::string_view shell = muted ? kMutedItemColour : tone.shell;
    // Chosen so that itemRing, whose radius factor is 1.63 at a pulse of 1, stays within 0.84 of
    // the item's unit.
    const double e = 0.84 * item.unit / 1.63;
    c.save();
    c.translate(item.x, item.y);
    c.scale(1 + 0.2 * f * f, 1 + 0.2 * f * f);
    const double strength = (muted ? 0.5 : 0.82) + (lit ? 0.18 : 0) + 0.2 * f;
    MenuOrnaments::itemRing(c, 0, 0, e, shell, strength, MenuOrnaments::pulse(menuItemKey(item.id), t), s,
                            lit ? std::optional<RingGlow>(RingGlow{0.2, 1.7 * e}) : std::nullopt);
    MenuOrnaments::drawItemIcon(c, item.id, 1.15 * e, muted, tone.core, t, screen.menu);
    if (f > 0) {
      c.setStrokeStyle(muted ? kMutedItemColour : tone.core);
      c.setGlobalAlpha(std::clamp(0.7 * f, 0.0, 1.0));
      c.setLineWidth(std::max(1.0, 0.0588 * item.unit * f));
      c.beginPath();
      c.arc(0, 0, 0.84 * item.unit * (0.9 + 0.75 * (1 - f)), 0, kTau);
      c.stroke();
    }
    c.restore();
  }
}

void MenuView::drawVersion(Canvas& c, double width, double height) {
  // Laid out on the first call and then reused. The characters in kVersionMark need glyphs in
  // TitleFace's table, otherwise that call throws.
  static const FaceText version = TitleFace::layoutText(kVersionMark);
  const double side = std::min(width, height);
  const double n = std::max(1.6, 0.0026 * side);
  const double q = 0.035 * side;
  c.save();
  c.setStrokeStyle("rgba(246, 247, 251, 0.34)");
  c.setLineWidth(0.6 * n);
  c.setLineCap(LineCap::Square);
  c.setLineJoin(LineJoin::Miter);
  // Glyphs are 5 units high, so this puts their bottom q above the frame's lower edge. Below a
  // side of about 615 pixels the unit stays at 1.6.
  traceFace(c, version, q, height - q - 5 * n, n, 0, 0);
  c.stroke();
  c.restore();
}

void MenuView::drawStudioSign(Canvas& c, double width, double height, const ScreenState& screen) {
  if (!screen.studioSign) return;
  const StudioBox box = studioBox(width, height, screen.pixelScale);
  c.save();
  c.setImageSmoothingEnabled(true);
  c.setGlobalAlpha(screen.studioFocus ? 0.95 : 0.5);
  c.drawSurface(*screen.studioSign, box.x, box.y, box.width, box.height);
  c.restore();
}

void MenuView::draw(Canvas& c, double width, double height, double t, const ScreenState& screen,
                    ShaderPasses* passes) {
  // Without a safe frame the whole surface serves as one.
  const SafeFrame safe = screen.safe.value_or(SafeFrame{0, 0, width, height});
  const double w = safe.width, h = safe.height;
  const double s = std::min(w, h) / 720;
  parallax_.update(screen.pointer, screen.dt, t);
  const MenuLayout layout = MenuLayout::compute(w, h, screen.pixelScale);
  const double u = layout.titleUnit;
  // The title's painted extent includes the extrusion on the left and half the 0.6 stroke at both
  // ends. With u = 10 and a width of 25.8 units it runs from -6.844 to 261, and ox centres that
  // span rather than the bare text.
  const double left = std::min(0.0, -0.3844 * u) - 0.3 * u;
  const double right = title_.width * u + std::max(0.0, -0.3844 * u) + 0.3 * u;
  const double ox = (w - (right - left)) / 2 - left + parallax_.shiftX(MenuParallax::kTitleDepth, s);
  const double oy = layout.titleCenterY - 2.5 * u + parallax_.shiftY(MenuParallax::kTitleDepth, s);
  const double warmth = 0.5 + 0.5 * std::sin(0.31 * t);

  c.save();
  // The clear and the backdrop must cover the whole surface, so they run before the origin moves
  // to the safe frame.
  c.resetTransform();
  c.clearRect(0, 0, width, height);
  MenuBackdrop::drawBackdrop(c, width, height, t, warmth);
  c.translate(safe.x, safe.y);
  MenuBackdrop::drawRings(c, w, h, t, s, layout.ringCenterY, parallax_, passes);
  drawPlayMark(c, layout, w / 2 + parallax_.shiftX(MenuParallax::kRingDepth, s),
               layout.ringCenterY + parallax_.shiftY(MenuParallax::kRingDepth, s), t, screen.playFocus);
  MenuBackdrop::drawOrbs(c, menuOrbs(w, h, t, parallax_, s));
  drawTitle(c, ox, oy, u, warmth, t);
  if (!screen.menuBare) {
    drawRows(c, w, h, t, screen);
    double baseline = h;
    for (const MenuItem& item : menuItems(w, h, screen.menu, screen.pixelScale)) {
      // Finds the top of the highest item, so the notice sits above the items however many rows
      // they take.
      baseline = std::min(baseline, item.y - 0.84 * item.unit);
    }
    NoticeLine::draw(c, screen.notice, w, h, baseline - 0.055 * std::min(w, h));
    drawVersion(c, w, h);
    drawStudioSign(c, w, h, screen);
  }
  c.restore();
}

}  // namespace podem
