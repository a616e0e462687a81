// The sky's event timetable: when falling stars, saucer visits, aurorae, halo rings, comets,
// watching eyes and fog banks happen. The sky functions, the saucer and the static bed ask it
// which occurrence of an event is under way at a sky time; nothing is stored or stepped, so the
// same time always gives the same answer.
#pragma once

#include <optional>
#include <string_view>

namespace podem {

// One occurrence of a sky event: its number from 0 and the seconds since it began (negative
// while a jittered occurrence has not begun yet).
struct SkyOccurrence {
  long long index = 0;
  double since = 0;
};

// An event repeating every `period` seconds from `firstStart`, each occurrence lasting
// `duration` seconds.
struct PeriodicEvent {
  double period;
  double firstStart;
  double duration;
};

// An event whose occurrence k is due at base + k × spacing; from k = 1 on it is moved by up to
// ±jitter × spacing, keyed by keyPrefix + k, so the timetable is irregular yet fixed.
struct JitteredEvent {
  double base;
  double spacing;
  double jitter;
  std::string_view keyPrefix;
  double duration;
};

inline constexpr PeriodicEvent kFallingStarEvent{17, 6, 1.5};
inline constexpr JitteredEvent kSaucerVisitEvent{51, 61, 0.3, "saucer-slot-", 9};
inline constexpr PeriodicEvent kAuroraEvent{76, 21, 13};
inline constexpr PeriodicEvent kHaloRingEvent{6, 3, 10};
inline constexpr PeriodicEvent kCometEvent{23, 13, 2.4};
inline constexpr PeriodicEvent kEyesEvent{47, 40, 4.5};
inline constexpr JitteredEvent kFogBankEvent{28, 46, 0.26, "fog-bank-", 17};

// The latest occurrence begun by t; absent before the first one (or for a non-finite t).
std::optional<SkyOccurrence> periodicEvent(double t, const PeriodicEvent& event);

// Number of occurrences begun by t (0 before the first).
long long periodicBegun(double t, const PeriodicEvent& event);

// Start time of occurrence k (k ≥ 0) of a jittered event.
double slotStart(const JitteredEvent& event, long long k);

// The occurrence whose start is nearest to t, among the three around t (first of equals wins);
// absent when none of them exists (t far before the base, or not finite).
std::optional<SkyOccurrence> nearestSlot(double t, const JitteredEvent& event);

// Number of occurrences begun by t (0 before the first).
long long slotsBegun(double t, const JitteredEvent& event);

}  // namespace podem
