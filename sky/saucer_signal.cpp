/*
 * Turns the time around a saucer visit into a strength that climbs to 0.6 during the 4 s lead,
 * reaches 1 at 2.7 s into the visit, holds until 7.02 s and then fades over 4.48 s.
 */
#include "sky/saucer_signal.h"

#include <cmath>

#include "sky/saucer.h"
#include "sky/sky_math.h"
#include "sky/sky_timetable.h"

namespace podem {

namespace {

constexpr double kLead = 4;         // the signal starts this long before the saucer arrives
constexpr double kAfterglow = 2.5;  // and lingers this long after it has left
constexpr double kArrival = kSaucerHuntFrom * kSaucerVisitEvent.duration;
constexpr double kLeaving = kSaucerLeaveAfter * kSaucerVisitEvent.duration;
constexpr double kSpan = kLead + kSaucerVisitEvent.duration + kAfterglow;

}  // namespace

double saucerSignal(double t) {
  // The nearest start is enough: visits begin at least 24.4 s apart, while the signal reaches only
  // 11.5 s past a start.
  const auto slot = nearestSlot(t, kSaucerVisitEvent);
  if (!slot || t < kSaucerVisitEvent.base - kLead) return 0;
  const double i = slot->since + kLead;
  if (i < 0 || i > kSpan) return 0;
  if (i < kLead) return 0.6 * sky::clamp01(i / kLead);
  if (i < kLead + kArrival) return 0.6 + 0.4 * sky::clamp01((i - kLead) / kArrival);
  if (i < kLead + kLeaving) return 1;
  return sky::clamp01((kSpan - i) / (kSpan - kLead - kLeaving));
}

double rollBar(double v, double t) {
  // The bar peaks at a wrapped phase of 0.5; near 0 and 1 the strength is practically zero, so the
  // wrap shows no jump.
  const double roll = sky::wrap(kRollBarPeriod * v + kRollBarRate * t, 1);
  const double x = (roll - 0.5) / kRollBarWidth;
  return std::exp(-x * x);
}

}  // namespace podem
