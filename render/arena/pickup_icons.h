#pragma once
// PickupIcons: the icon of each pickup kind, drawn about the origin of the current transform — in
// the arena where a pickup waits on its lane, and "quiet" (no halos or particles) on the guide cards.
#include <string>
#include <string_view>

#include "engine/canvas.h"

namespace podem {

struct IconParams {
  std::string id;
  double time = 0;  // run time
  double alpha = 1;
  double size = 8;   // pixels
  double pulse = 0;  // 0…1
  double scale = 1;  // pixels per arena unit
  bool quiet = false;
};

enum class IconTier { Standard, Rich, Star };

class PickupIcons {
 public:
  static void bonus(Canvas& c, const IconParams& p, IconTier tier);
  static void shield(Canvas& c, const IconParams& p);
  static void fire(Canvas& c, const IconParams& p);
  static void bolt(Canvas& c, const IconParams& p);
  // Slow motion (rush = false) and rush share one hourglass shape.
  static void timer(Canvas& c, const IconParams& p, bool rush);
  static void reverse(Canvas& c, const IconParams& p, double direction);
  static void drift(Canvas& c, const IconParams& p, double angle, bool ends);
  static void warp(Canvas& c, const IconParams& p, bool ends);
  static void resonance(Canvas& c, const IconParams& p, double angle);
  static void teleportMouth(Canvas& c, const IconParams& p);
  // A diagonal strike through the origin: a dark underline, then the colour with its glow.
  static void strikeMark(Canvas& c, double halfLength, double alpha, std::string_view colour, double scale,
                         double angle = 0.7853981633974483);

 private:
  static void haloDisc(Canvas& c, const IconParams& p, std::string_view fill, std::string_view glow,
                       double alpha, double blur);
  static void ring(Canvas& c, double radius, std::string_view colour, double alpha, double width,
                   double blur);
  // The star bonus's gradient star with its turning core.
  static void starBody(Canvas& c, const IconParams& p);
  static void bonusMotes(Canvas& c, const IconParams& p, std::string_view main, std::string_view core);
};

}  // namespace podem
