/*
 * Times the current fall, finds in the loss list which star it took, and moves a copy of that star
 * down and sideways while it fades.
 */
#include "sky/falling_star.h"

#include <algorithm>
#include <cmath>

#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"
#include "sky/sky_timetable.h"
#include "sky/star_loss.h"

namespace podem {

namespace {

std::optional<std::string> fallKey(double t, long long fall) {
  for (const StarLoss& loss : starLosses(t)) {
    // The index alone is not enough, because thefts in the same list are numbered by saucer visit.
    if (loss.kind == StarLossKind::Fall && loss.index == fall) return loss.key;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FallingStar> fallingStar(double width, double height, double t,
                                       const std::vector<SkyStar>& stars) {
  const auto fall = periodicEvent(t, kFallingStarEvent);
  if (!fall || fall->since > kFallingStarEvent.duration) return std::nullopt;
  const auto key = fallKey(t, fall->index);
  // The caller's list must still hold the lost star, since its place, size and warmth are copied
  // from here.
  const SkyStar* star = key ? findStar(stars, *key) : nullptr;
  if (!star) return std::nullopt;

  const double c = sky::clamp01(fall->since / kFallingStarEvent.duration);
  const double sway = keyedUnit("fall-" + std::to_string(fall->index) + ":sway") > 0.5 ? 1 : -1;
  FallingStar falling;
  falling.key = star->key;
  falling.fromX = star->x;
  falling.fromY = star->y;
  falling.x = star->x + width * 0.03 * c * sway;
  // The drop speeds up while the sideways drift is even: at c = 0.5 it has covered about 0.31 of
  // its height but half its drift.
  falling.y = star->y + height * 0.16 * std::pow(c, 1.7);
  falling.radius = std::max(star->radius * 1.7, 2.4);
  falling.alpha = std::max(star->alpha, 0.62) * std::pow(1 - c, 1.2);
  // The colour change is complete halfway through the fall.
  falling.dying = sky::clamp01(2 * c);
  falling.warm = star->warm;
  return falling;
}

}  // namespace podem
