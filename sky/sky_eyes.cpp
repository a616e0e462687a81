/*
 * Derives a pair of eyes from the number of the current watch and the time since it began.
 * Position, size, spacing and tilt hang on the watch's key alone, so they hold still for the whole
 * watch and change with the next. Only the fade and the lids move with time.
 */
#include "sky/sky_eyes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"
#include "sky/sky_timetable.h"

namespace podem {

namespace {

// Opening and closing over the first and last fifth of the watch, blinking in between.
double openness(double fade, double o, const std::string& key) {
  const double blinks = 1 + std::floor(keyedUnit(key + ":blinks") * 2);
  // Between the fades the lids narrow to 0.35 but never shut. Halfway through a watch with one
  // blink the wave is about 0.81, giving an openness of about 0.88.
  const double wave = std::abs(std::sin(o * kPi * (blinks + 1) * 1.7));
  return sky::clamp01(fade * (0.35 + 0.65 * wave));
}

}  // namespace

std::optional<SkyEyes> eyesAt(double width, double height, double t) {
  const auto watch = periodicEvent(t, kEyesEvent);
  // The timetable keeps reporting the last watch until the next one begins, up to 47 s, so its end
  // must be tested here.
  if (!watch || watch->since > kEyesEvent.duration) return std::nullopt;
  const long long i = watch->index;
  const std::string key = "eyes-" + std::to_string(i);
  const double o = sky::clamp01(watch->since / kEyesEvent.duration);

  SkyEyes eyes;
  const bool right = keyedUnit(key + ":side") > 0.5;
  eyes.x = width * (right ? keyedRange(key, i, "x", 0.82, 0.94) : keyedRange(key, i, "x", 0.06, 0.18));
  const bool high = keyedUnit(key + ":high") > 0.5;
  eyes.y = height * (high ? keyedRange(key, i, "y", 0.08, 0.26) : keyedRange(key, i, "y", 0.74, 0.92));
  eyes.size = std::max(width, height) * keyedRange(key, i, "size", 0.012, 0.02);
  eyes.spacing = eyes.size * keyedRange(key, i, "spacing", 2.6, 3.4);
  eyes.tilt = keyedRange(key, i, "tilt", -0.25, 0.25);
  const double fade = std::min(sky::clamp01(o / 0.2), sky::clamp01((1 - o) / 0.2));
  eyes.openness = openness(fade, o, key);
  eyes.alpha = fade;
  return eyes;
}

}  // namespace podem
