// MenuOrnaments: the drawing pieces the title menu shares with the overlays and cards — the
// pulsing item ring, the gold fill of the play mark and the main overlay button, the trophy, the
// six item icons and the pulse phase of a control. Each draws about the current origin unless
// given a centre; callers set the transform.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "render/shared/screen_state.h"

namespace podem {

struct RingGlow {
  double alpha = 0;
  double blur = 0;
};

using Polygon = std::vector<std::pair<double, double>>;

class MenuOrnaments {
 public:
  // A ring of radius e × (1.45 + 0.18 q) about (x, y), with an optional glow disc under it.
  static void itemRing(Canvas& c, double x, double y, double e, std::string_view colour, double strength,
                       double pulse, double s, std::optional<RingGlow> glow = std::nullopt);
  // The pulse of a control: 0.5 + 0.175 × sin(10t + 2π × unit("menu-pulse:" + key)).
  static double pulse(std::string_view key, double t);
  // A gold gradient fill with a sweeping shine and a bright outline.
  static void goldFill(Canvas& c, const Polygon& polygon, double unit, double t, bool focused, double alpha);
  // Adds the trophy's outline (cup, handles, stem, base) of size a about (x, y) to a new path.
  static void trophyPath(Canvas& c, double x, double y, double a);
  // The round back button of the guide and hall cards about (x, y): a ring and a left chevron.
  static void backButton(Canvas& c, double x, double y, double radius, double s, double t, bool focused,
                         std::string_view pulseKey);
  // The icon of a menu item at the origin, size a.
  static void drawItemIcon(Canvas& c, MenuItemId id, double a, bool muted, std::string_view core, double t,
                           const MenuSettings& settings);

 private:
  static void strokeLine(Canvas& c, double x0, double y0, double x1, double y1);
  static void drawMusicIcon(Canvas& c, double a, bool muted, double t, const MenuSettings& settings);
  static void drawSoundIcon(Canvas& c, double a, bool muted);
  static void drawOrbitsIcon(Canvas& c, double a, bool muted, int count);
  static void drawDifficultyIcon(Canvas& c, double a, bool muted, std::string_view difficulty);
  static void drawGuideIcon(Canvas& c, double a, bool muted);
  static void drawSlash(Canvas& c, double a);
};

}  // namespace podem
