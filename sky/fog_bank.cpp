#include "sky/fog_bank.h"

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
  // The hue swings from cyan toward violet and back over about a minute.
  const double s = sky::wrap(7 * t, 440);
  const double r = s <= 220 ? s : 440 - s;
  return hslToRgb(sky::wrap(180 + r, 360), 0.35, 0.62);
}

FogColour hslToRgb(double hue, double saturation, double lightness) {
  const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
  const double h = sky::wrap(hue, 360) / 60;
  const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
  const double m = lightness - chroma / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  return {sky::clamp01(r + m), sky::clamp01(g + m), sky::clamp01(b + m)};
}

}  // namespace podem
