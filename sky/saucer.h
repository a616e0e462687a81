// The flying saucer of a moment: about once a minute a saucer glides in, hovers, sweeps the
// sky with two searchlights, hauls one of the run's near stars up on a tractor beam and
// leaves. Like the rest of the sky it is a pure function of sky time and surface size; the
// theft itself is the loss list's (star_loss.h). Drawn by the saucer layer, read by the
// picture disturbance and the saucer sound cues.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/sky_star.h"
#include "sky/sky_timetable.h"

namespace podem {

enum class SaucerPhase { Arriving, Hunting, Hauling, Leaving };

// Where the phases begin, as fractions of the visit: hunting from 0.3 (2.7 s), hauling from
// 0.52 (4.68 s), leaving after 0.78 (7.02 s).
inline constexpr double kSaucerHuntFrom = 0.3;
inline constexpr double kSaucerHaulFrom = 0.52;
inline constexpr double kSaucerLeaveAfter = 0.78;

// "arriving", "hunting", "hauling" or "leaving".
std::string_view saucerPhaseName(SaucerPhase phase);

enum class SaucerBeamKind { Hunt, Haul };

struct SaucerBeam {
  double angle = 0;   // radians, 0 pointing right, π/2 straight down
  double spread = 0;  // half-angle
  double reach = 0;   // pixels
  double alpha = 0;
  SaucerBeamKind kind = SaucerBeamKind::Hunt;
  double flow = 0;  // 0 … 1, phase of the particles running along the beam
};

struct Saucer {
  double x = 0;  // centre of the hull, pixels
  double y = 0;
  double width = 0;
  double tilt = 0;
  double alpha = 0;
  double hover = 0;  // 0 … 1, 1 while hovering
  double lamps = 0;  // 0 … 1, phase of the lamp chase
  SaucerPhase phase = SaucerPhase::Arriving;
  double haul = 0;  // 0 … 1, how far the prey star has been pulled in
  std::vector<SaucerBeam> beams;
};

// The visit under way at t (since 0 … 9 s), or nothing.
std::optional<SkyOccurrence> activeVisit(double t);

// The phase at a number of seconds into a visit.
SaucerPhase saucerPhaseAt(double since);

// The saucer at t, hauling toward prey (nullptr when there is none), or nothing outside a visit.
std::optional<Saucer> saucerAt(double width, double height, double t, const SkyStar* prey);

// The key of the star being hauled: only from the hauling phase to the end of the visit.
std::optional<std::string> preyKey(double t);

}  // namespace podem
