#include "render/hud/hud_view.h"

#include "render/shared/easing.h"

namespace podem {
namespace {

HudRing ringOf(const PowerUpLook::Timed& timed) {
  return {timed.active, timed.ratio(), clamp01(timed.expiring)};
}

std::optional<std::string> grazeLine(const RunSnapshot& snapshot, const PowerUpLook& powers) {
  std::string points = std::to_string(snapshot.grazeScore);
  if (powers.resonance.active) {
    std::string line = "GRAZE x" + std::to_string(powers.resonanceMultiplier);
    return snapshot.grazeScore != 0 ? line + " +" + points : line;
  }
  if (snapshot.grazeScore != 0) return "GRAZE +" + points;
  return std::nullopt;
}

}  // namespace

HudView HudView::build(const RunSnapshot& snapshot, const PowerUpLook& powers) {
  HudView view;
  view.scoreLabel = std::to_string(snapshot.score);
  view.bestLabel = snapshot.record.naming ? "NEW BEST" : "BEST " + std::to_string(snapshot.bestScore);
  view.bestBlaze = clamp01(snapshot.record.blaze);
  if (powers.fire.active) view.fireLabel = "FIRE";
  view.grazeLabel = grazeLine(snapshot, powers);
  if (powers.reversed) view.reverseLabel = "REV";
  if (snapshot.heat.active) {
    view.heatLabel = "\u00d7" + std::to_string(snapshot.heat.multiplier);
    view.heatRatio = clamp01(snapshot.heat.ratio);
  }
  view.resonanceActive = powers.resonance.active;
  view.rings = {ringOf(powers.resonance), ringOf(powers.slowmo), ringOf(powers.fire), ringOf(powers.bolt),
                ringOf(powers.rush)};
  return view;
}

}  // namespace podem
