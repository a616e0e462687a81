// MenuBackdrop: the living scene behind the title menu and the cards — the nebula sky, 134 orbs
// that swirl and drift with trails, and the three orbits as rings tumbling in three dimensions
// round the play mark, throwing short rays. Everything is a function of the menu clock and the
// surface size; the only thing kept between frames is the pointer parallax (MenuParallax).
// The rings' strokes go through the GPU ring pass when there is one; without it they are stroked
// in depth bands on the 2D surface.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "render/passes/shader_passes.h"
#include "render/shared/screen_state.h"

namespace podem {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct RingBasis {
  Vec3 u;
  Vec3 v;
};

struct RingPoint {
  double x = 0;  // offset from the ring centre, pixels
  double y = 0;
  double depth = 0;  // −1 far … 1 near
};

struct RingRay {
  double x = 0;  // foot, offset from the centre
  double y = 0;
  double dx = 1;  // unit direction
  double dy = 0;
  double length = 0;
  double alpha = 0;
};

struct MenuOrb {
  double x = 0;
  double y = 0;
  double radius = 0;
  double alpha = 0;
  double glow = 0;
  std::string_view tone;  // "cool", "warm", "rare"
  double trailX = 0;
  double trailY = 0;
};

// The pointer parallax the menu leans by; each layer shifts by (x, y) × 30 × depth × s pixels.
class MenuParallax {
 public:
  static constexpr double kTitleDepth = -0.62;
  static constexpr double kRingDepth = 0.12;

  // Moves toward the pointer, or the idle wander at menu time t when there is no pointer.
  void update(const std::optional<PointerView>& pointer, double dt, double t);
  double x() const { return x_; }
  double y() const { return y_; }
  // The shift of a layer of depth `depth` at scale s.
  double shiftX(double depth, double s) const { return x_ * 30 * depth * s; }
  double shiftY(double depth, double s) const { return y_ * 30 * depth * s; }

 private:
  double x_ = 0;
  double y_ = 0;
};

RingBasis ringBasis(int ring, double t);
std::vector<RingPoint> ringPoints(int ring, double radius, double t);
std::vector<RingRay> ringRays(int ring, double radius, double t);
// The breathing ring radius in pixels for a drawing area W × H, and its brightness factor.
double ringRadius(int ring, double width, double height, double t);
double ringBrightness(int ring, double t);
std::vector<MenuOrb> menuOrbs(double width, double height, double t, const MenuParallax& parallax, double s);

class MenuBackdrop {
 public:
  // Fills the whole surface: background, nebulae with the warmth as their ramp, a soft blue glow.
  static void drawBackdrop(Canvas& c, double width, double height, double t, double warmth);
  // The rings about (W / 2, ringCenterY) of the area W × H, shifted by the rings' parallax.
  // `passes` (may be nullptr) gives the ring pass.
  static void drawRings(Canvas& c, double width, double height, double t, double s, double ringCenterY,
                        const MenuParallax& parallax, ShaderPasses* passes = nullptr);
  static void drawOrb(Canvas& c, const MenuOrb& orb);
  static void drawOrbs(Canvas& c, const std::vector<MenuOrb>& orbs);
  // The sky of the guide, hall and signing cards: backdrop with a slow warmth swing, still orbs.
  static void drawCardSky(Canvas& c, double width, double height, double t);

 private:
  static void drawInnerDisc(Canvas& c, const std::vector<RingPoint>& points, double cx, double cy);
  // The three rings' strokes through the ring pass, drawn over the area; false when it drew nothing.
  static bool drawRingPass(Canvas& c, double width, double height, const std::vector<RingStrokes>& rings,
                           ShaderPasses& passes);
  static void strokeRingBands(Canvas& c, const std::vector<RingPoint>& points, double cx, double cy,
                              std::string_view colour, double width, double alpha);
  static void drawRay(Canvas& c, const RingRay& ray, double cx, double cy, std::string_view colour, double b,
                      double s);
};

}  // namespace podem
