/*
 * Works out a saucer visit purely from sky time, keeping nothing between calls. activeVisit finds
 * the visit, whose index seeds a fixed flight plan, and the visit's progress p from 0 to 1 sets
 * the phase, position and beams. preyKey names the star that the same visit takes in the loss
 * list. saucerAt accepts a star as prey and aims the hauling beam at it.
 */
#include "sky/saucer.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"
#include "sky/star_loss.h"

namespace podem {

namespace {

struct Point {
  double x;
  double y;
};

// Where a visit enters, hovers and leaves; fixed per visit.
struct FlightPlan {
  Point entry;
  Point hover;
  Point exit;
};

FlightPlan flightPlan(const std::string& o, long long k, double width, double height) {
  const bool fromRight = keyedUnit(o + ":side") > 0.5;
  const Point hover{keyedRange(o, k, "hover-x", 0.16, 0.84) * width,
                    keyedRange(o, k, "hover-y", 0.08, 0.3) * height};
  const Point entry{fromRight ? 1.2 * width : -0.2 * width,
                    hover.y + keyedRange(o, k, "entry-y", -0.06, 0.06) * height};
  // Above 0.45 the saucer carries on to the far side; otherwise it turns back to the side it came
  // from.
  const bool exitRight = keyedUnit(o + ":exit") > 0.45 ? !fromRight : fromRight;
  const Point exit{exitRight ? 1.25 * width : -0.25 * width,
                   hover.y + keyedRange(o, k, "exit-y", -0.1, 0.04) * height};
  return {entry, hover, exit};
}

Point lerp(Point a, Point b, double q) {
  return {a.x + (b.x - a.x) * q, a.y + (b.y - a.y) * q};
}

void move(Saucer& saucer, const FlightPlan& plan, const std::string& o, double p, double height) {
  Point at = plan.hover;
  if (p < kSaucerHuntFrom) {
    // Arrival is fast and then settles: halfway through it, q is 1 - 0.125 = 0.875. It reaches 1
    // as hunting starts, so the path meets the hover point and the tilt has faded to 0.
    const double q = 1 - std::pow(1 - p / kSaucerHuntFrom, 3);
    at = lerp(plan.entry, plan.hover, q);
    saucer.hover = q;
    saucer.tilt = (plan.hover.x > plan.entry.x ? -0.22 : 0.22) * (1 - q);
  } else if (p > kSaucerLeaveAfter) {
    // Leaving mirrors this with a slow start: q is 0 at the hover point and only about 0.11
    // halfway through the departure.
    const double q = std::pow((p - kSaucerLeaveAfter) / (1 - kSaucerLeaveAfter), 3.2);
    at = lerp(plan.hover, plan.exit, q);
    saucer.hover = 1 - q;
    saucer.tilt = (plan.exit.x > plan.hover.x ? -0.3 : 0.3) * q;
  } else {
    // Two slow bobs while hovering.
    const double u = (p - kSaucerHuntFrom) / (kSaucerLeaveAfter - kSaucerHuntFrom);
    at.y += std::sin(u * 4 * kPi + keyedUnit(o) * 6.28) * height * 0.006;
    saucer.hover = 1;
    saucer.tilt = 0;
  }
  saucer.x = at.x;
  saucer.y = at.y;
}

std::vector<SaucerBeam> huntingBeams(const std::string& o, double p, double t, double reach) {
  const double u = (p - kSaucerHuntFrom) / (kSaucerHaulFrom - kSaucerHuntFrom);
  const double sweep = std::sin(u * 2.2 * kPi + keyedUnit(o + ":rake") * 6.28);
  std::vector<SaucerBeam> beams;
  for (int q : {-1, 1}) {
    const double flow = t * (0.09 + 0.02 * (q + 1)) + keyedUnit(o + ":dust" + std::to_string(q));
    // The two beams stay 0.68 radians apart and swing together by up to 0.3 either side of kPi /
    // 2, the +y direction. They reach full alpha after the first quarter of the hunt.
    beams.push_back({kPi / 2 + 0.34 * q + 0.3 * sweep, 0.085, reach, 0.34 * sky::clamp01(4 * u),
                     SaucerBeamKind::Hunt, sky::wrap(flow, 1)});
  }
  return beams;
}

// How far into the haul, 0 … 1.
double haulProgress(double p) {
  return sky::clamp01((p - kSaucerHaulFrom) / (kSaucerLeaveAfter - kSaucerHaulFrom));
}

SaucerBeam haulingBeam(const Saucer& saucer, double u, double t, double reach, const SkyStar* prey) {
  // Without prey the beam keeps this direction and full reach. Its alpha of 0 is a placeholder
  // that is set below in both cases.
  SaucerBeam beam{kPi / 2, 0.045, reach, 0, SaucerBeamKind::Haul, sky::wrap(0.55 * t, 1)};
  if (prey) {
    const double dx = prey->x - saucer.x;
    const double dy = prey->y - saucer.y;
    beam.angle = std::atan2(dy, dx);
    // The beam shortens as the haul advances. It starts 8 percent past the star, covers 0.54 of
    // the distance at haul 0.5 and has no length at haul 1.
    beam.reach = std::hypot(dx, dy) * (1 - saucer.haul) * 1.08;
  }
  beam.alpha = 0.62 * sky::sineArch(sky::clamp01(0.85 * u + 0.15), 0.6);
  return beam;
}

}  // namespace

std::string_view saucerPhaseName(SaucerPhase phase) {
  switch (phase) {
    case SaucerPhase::Arriving:
      return "arriving";
    case SaucerPhase::Hunting:
      return "hunting";
    case SaucerPhase::Hauling:
      return "hauling";
    case SaucerPhase::Leaving:
      return "leaving";
  }
  // Reached only for a value that is none of the named phases.
  return "arriving";
}

std::optional<SkyOccurrence> activeVisit(double t) {
  const auto visit = nearestSlot(t, kSaucerVisitEvent);
  // A negative since means the visit has not begun yet, so it counts as no visit, just like one
  // that is over.
  if (!visit || visit->since < 0 || visit->since > kSaucerVisitEvent.duration) return std::nullopt;
  return visit;
}

SaucerPhase saucerPhaseAt(double since) {
  const double p = sky::clamp01(since / kSaucerVisitEvent.duration);
  if (p < kSaucerHuntFrom) return SaucerPhase::Arriving;
  if (p < kSaucerHaulFrom) return SaucerPhase::Hunting;
  // These bounds must match the ones in move. At exactly kSaucerLeaveAfter the saucer is still
  // hauling here and still hovering there.
  if (p <= kSaucerLeaveAfter) return SaucerPhase::Hauling;
  return SaucerPhase::Leaving;
}

std::optional<Saucer> saucerAt(double width, double height, double t, const SkyStar* prey) {
  const auto visit = activeVisit(t);
  if (!visit) return std::nullopt;
  const long long k = visit->index;
  const std::string o = "saucer-" + std::to_string(k);
  const double p = sky::clamp01(visit->since / kSaucerVisitEvent.duration);

  Saucer saucer;
  saucer.phase = saucerPhaseAt(visit->since);
  // This comes before the beams and lamps because the hauling beam is measured from saucer.x and
  // saucer.y, and the lamps read saucer.hover.
  move(saucer, flightPlan(o, k, width, height), o, p, height);
  saucer.width = std::max(width, height) * keyedRange(o, k, "width", 0.07, 0.11);
  saucer.alpha = std::min(1.0, sky::sineArch(p, 0.35));
  const double reach = 0.62 * height;
  if (saucer.phase == SaucerPhase::Hunting) saucer.beams = huntingBeams(o, p, t, reach);
  if (saucer.phase == SaucerPhase::Hauling) {
    const double u = haulProgress(p);
    // The haul eases in and out, so u = 0.25 gives about 0.16. It must be set before haulingBeam,
    // which reads it to shorten the beam.
    saucer.haul = u * u * (3 - 2 * u);
    saucer.beams.push_back(haulingBeam(saucer, u, t, reach, prey));
  }
  saucer.lamps = sky::wrap(t * (0.35 + 0.5 * saucer.hover), 1);
  return saucer;
}

std::optional<std::string> preyKey(double t) {
  const auto visit = activeVisit(t);
  if (!visit) return std::nullopt;
  const SaucerPhase phase = saucerPhaseAt(visit->since);
  // No prey is named while the saucer arrives or hunts, even if its theft is already listed.
  if (phase != SaucerPhase::Hauling && phase != SaucerPhase::Leaving) return std::nullopt;
  for (const StarLoss& loss : starLosses(t)) {
    // Both kind and index must match, since falls in the same list have their own numbering.
    if (loss.kind == StarLossKind::Theft && loss.index == visit->index) return loss.key;
  }
  return std::nullopt;
}

}  // namespace podem
