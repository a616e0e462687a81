#include "sky/fog_bank.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sky/sky_math.h"
#include "sky/sky_timetable.h"

namespace podem {

double fogPresence(double t) {
  if (!(t > 0)) return 0;
  const auto bank = nearestSlot(t, kFogBankEvent);
  if (!bank || bank->since < 0 || bank->since > kFogBankEvent.duration) return 0;
  return sky::clamp01(sky::sineArch(bank->since / kFogBankEvent.duration, 1.2));
}

FogColour fogColour(double t) {
  // The hue swings from cyan through blue and magenta to amber and back, every 440 / 7 s.
  const double s = sky::wrap(7 * t, 440);
  const double r = s <= 220 ? s : 440 - s;
  return hslToRgb(sky::wrap(180 + r, 360), 0.35, 0.62);
}

FogColour hslToRgb(double hue, double saturation, double lightness) {
  const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
  const double h = sky::wrap(hue, 360) / 60;
  const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
  const double m = lightness - chroma / 2;
  // Six 60-degree sectors, each a different order of (chroma, x, 0).
  const std::array<FogColour, 6> sectors{
      {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x}, {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}}};
  const FogColour& c = sectors[std::min<std::size_t>(5, static_cast<std::size_t>(h))];
  return {sky::clamp01(c.r + m), sky::clamp01(c.g + m), sky::clamp01(c.b + m)};
}

}  // namespace podem
