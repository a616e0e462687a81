/*
 * Maps a moment onto a hazard's look by comparing t with a rising series of boundary times; each
 * early return narrows the range for the next test, so the order of the tests matters.
 */
#include "render/arena/hazard_look.h"

#include <algorithm>

#include "render/shared/easing.h"

namespace podem {
namespace {

double phaseFraction(double t, double from, double to) {
  double span = to - from;
  return (t - from) / (span == 0 ? 1.0 : span);
}

}  // namespace

HazardLook HazardLook::at(double t, double startTime, double endTime, const HazardConfig& timing) {
  double shownAt = startTime - timing.telegraphLeadTime;
  // A charge longer than the telegraph lead is cut to it: with lead 1 and charge 2 the spawning
  // phase vanishes.
  double chargeAt = std::max(shownAt, startTime - timing.chargeDuration);
  double goneAt = endTime + timing.expireDuration;
  double life = goneAt - shownAt;
  HazardLook look;
  look.progress = life > 0 ? clamp01((t - shownAt) / life) : (t < shownAt ? 0.0 : 1.0);
  if (t < shownAt) return look;
  if (t < chargeAt) {
    double s = smoothstep(phaseFraction(t, shownAt, chargeAt));
    // Ends at alpha 0.38, charge 0.36 and scatter 0.64, the values from which charging starts, so
    // nothing jumps.
    return {"spawning", look.progress, 0.16 + 0.22 * s, 0.36 * s, 1.0 - 0.36 * s};
  }
  if (t < startTime) {
    double e = easeOutCubic(phaseFraction(t, chargeAt, startTime));
    return {"charging", look.progress, 0.38 + 0.58 * e, 0.36 + 0.64 * e, 0.64 * (1.0 - e)};
  }
  if (t <= endTime) return {"active", look.progress, 1.0, 1.0, 0.0};
  if (t <= goneAt) {
    double s = timing.expireDuration > 0 ? smoothstep((t - endTime) / timing.expireDuration) : 1.0;
    return {"expired", look.progress, 1.0 - s, std::max(0.0, 1.0 - 0.55 * s), 0.35 * s};
  }
  return {"expired", 1.0, 0.0, 0.0, 0.0};
}

}  // namespace podem
