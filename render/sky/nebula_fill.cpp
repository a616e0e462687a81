/*
 * Asks nebulaeAt for the nebulae of the given moment and paints them one after another, each as a
 * radial gradient in its tone's colours.
 */
#include "render/sky/nebula_fill.h"

#include <algorithm>
#include <string_view>

#include "render/shared/palette.h"
#include "sky/nebula.h"

namespace podem {
namespace {

std::string_view toneName(NebulaTone tone) {
  switch (tone) {
    case NebulaTone::Warm:
      return "warm";
    case NebulaTone::Rare:
      return "rare";
    case NebulaTone::Cool:
      break;
  }
  return "cool";
}

}  // namespace

void fillNebulae(Canvas& c, double width, double height, double t, double warmth) {
  for (const PlacedNebula& nebula : nebulaeAt(width, height, t, warmth)) {
    // A gradient radius may not be negative, hence the floor at zero.
    Gradient glow = Gradient::radial(nebula.x, nebula.y, 0, nebula.x, nebula.y, std::max(0.0, nebula.radius));
    glow.addColorStop(0, kNebulaCoreTones.of(toneName(nebula.tone)));
    glow.addColorStop(0.55, kNebulaMidTones.of(toneName(nebula.tone)));
    glow.addColorStop(1, "rgba(0, 0, 0, 0)");
    c.setGlobalAlpha(std::clamp(nebula.alpha, 0.0, 1.0));
    c.setFillStyle(glow);
    // Beyond its radius the gradient continues its last, transparent stop, so filling the whole
    // surface adds colour only within the glow.
    c.fillRect(0, 0, width, height);
  }
}

}  // namespace podem
