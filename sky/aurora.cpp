/*
 * Turns sky time into the aurora's strength and a repeatable curtain seed, both read from the same
 * timetable event.
 */
#include "sky/aurora.h"

#include <cmath>
#include <string>

#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"
#include "sky/sky_timetable.h"

namespace podem {

double auroraPresence(double t) {
  // Written as a negation so that NaN also gives 0.
  if (!(t > 0)) return 0;
  const auto aurora = periodicEvent(t, kAuroraEvent);
  if (!aurora || aurora->since > kAuroraEvent.duration) return 0;
  return sky::sineArch(aurora->since / kAuroraEvent.duration, 1.4);
}

double auroraSeed(double t) {
  const auto aurora = periodicEvent(t, kAuroraEvent);
  const long long index = aurora ? aurora->index : 0;
  return keyedUnit("aurora-" + std::to_string(index)) * 40;
}

}  // namespace podem
