/*
 * Computes occurrences directly from the time, by division for periodic events and by comparing
 * neighbouring starts for jittered ones. Durations are not looked at here, so a caller must check
 * whether an occurrence is already over.
 */
#include "sky/sky_timetable.h"

#include <cmath>
#include <string>

#include "patterns/keyed_hash.h"

namespace podem {

std::optional<SkyOccurrence> periodicEvent(double t, const PeriodicEvent& event) {
  if (!std::isfinite(t) || t < event.firstStart) return std::nullopt;
  // For the eyes at t = 100, (100 - 40) / 47 floors to 1, and that watch began 13 s ago.
  const double index = std::floor((t - event.firstStart) / event.period);
  return SkyOccurrence{static_cast<long long>(index), t - (event.firstStart + index * event.period)};
}

long long periodicBegun(double t, const PeriodicEvent& event) {
  const auto occurrence = periodicEvent(t, event);
  return occurrence ? occurrence->index + 1 : 0;
}

double slotStart(const JitteredEvent& event, long long k) {
  const double due = event.base + static_cast<double>(k) * event.spacing;
  // The first occurrence stays exactly at the base; later saucer visits move by up to 18.3 s
  // either way.
  if (k < 1) return due;
  const double u = keyedUnit(std::string(event.keyPrefix) + std::to_string(k));
  return due + (u - 0.5) * 2 * event.jitter * event.spacing;
}

std::optional<SkyOccurrence> nearestSlot(double t, const JitteredEvent& event) {
  if (!std::isfinite(t)) return std::nullopt;
  // Rounds to the slot due nearest to t. Jitter can bring a neighbour's start closer, hence the
  // look at one slot on each side.
  const auto middle = static_cast<long long>(std::floor((t - event.base) / event.spacing + 0.5));
  std::optional<SkyOccurrence> best;
  for (long long k = middle - 1; k <= middle + 1; ++k) {
    if (k < 0) continue;
    const double since = t - slotStart(event, k);
    if (!best || std::abs(since) < std::abs(best->since)) best = SkyOccurrence{k, since};
  }
  return best;
}

long long slotsBegun(double t, const JitteredEvent& event) {
  const auto slot = nearestSlot(t, event);
  if (!slot) return 0;
  // A negative since means that slot is still to come, so only the slots before it have begun.
  // This relies on jitter staying below half a spacing, which keeps the starts in order.
  return slot->since >= 0 ? slot->index + 1 : slot->index;
}

}  // namespace podem
