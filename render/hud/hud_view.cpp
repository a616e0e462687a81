/*
 * Condenses a run snapshot into the strings and ratios the HUD draws. build fills a fresh view
 * each time; labels that don't apply stay empty, which is how the drawing code knows to leave them
 * out.
 */
#include "render/hud/hud_view.h"

#include "render/shared/easing.h"

namespace podem {
namespace {

// Time left over the duration; 0 while idle or without a duration.
double timeLeftRatio(const TimedEffectView& effect) {
  // Written as a negated comparison so that a NaN duration is rejected along with zero and
  // negative ones.
  if (!effect.active || !(effect.duration > 0)) return 0.0;
  return clamp01(effect.remaining / effect.duration);
}

HudRing ringOf(const TimedEffectView& effect) {
  return {.active = effect.active, .ratio = timeLeftRatio(effect), .expiring = clamp01(effect.expiring)};
}

// Resonance shows the multiplier even before any points, as in "GRAZE x3", then "GRAZE x3 +40".
// Otherwise the line appears only once there are points. The cast drops fractions, so 2.7 reads as
// x2.
std::optional<std::string> grazeLine(const RunSnapshot& snapshot) {
  std::string points = std::to_string(snapshot.grazeScore);
  if (snapshot.resonance.active) {
    std::string line = "GRAZE x" + std::to_string(static_cast<int>(snapshot.grazeMultiplier));
    return snapshot.grazeScore != 0 ? line + " +" + points : line;
  }
  if (snapshot.grazeScore != 0) return "GRAZE +" + points;
  return std::nullopt;
}

}  // namespace

HudView HudView::build(const RunSnapshot& snapshot) {
  HudView view;
  view.scoreLabel = std::to_string(snapshot.score);
  view.bestLabel = snapshot.record.naming ? "NEW BEST" : "BEST " + std::to_string(snapshot.bestScore);
  view.bestBlaze = clamp01(snapshot.record.blaze);
  if (snapshot.fire.active) view.fireLabel = "FIRE";
  view.grazeLabel = grazeLine(snapshot);
  if (snapshot.reverse.reversed) view.reverseLabel = "REV";
  // Without heat the label stays empty and the ratio keeps its default of 0.
  if (snapshot.heat.active) {
    view.heatLabel = "\u00d7" + std::to_string(snapshot.heat.multiplier);
    view.heatRatio = clamp01(snapshot.heat.ratio);
  }
  view.resonanceActive = snapshot.resonance.active;
  // The positions are the ring slots, which fix both radius and colour, so reordering here would
  // recolour the rings.
  view.rings = {ringOf(snapshot.resonance), ringOf(snapshot.slowmo), ringOf(snapshot.fire), ringOf(snapshot.bolt),
                ringOf(snapshot.rush)};
  return view;
}

}  // namespace podem
