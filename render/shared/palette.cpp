/*
 * Picks theme colours by name and blends them by lane ratio. Blends return new strings, while name
 * lookups return views of constant texts.
 */
#include "render/shared/palette.h"

#include <utility>

#include "render/shared/colour_text.h"

namespace podem {

std::string_view ToneTable::of(std::string_view tone) const {
  if (tone == "warm") return warm;
  if (tone == "rare") return rare;
  // Every other name, the empty one included, falls back to cool.
  return cool;
}

std::string hazardColour(double laneRatio) {
  // Halfway, at 0.5, this gives "#ff8c63".
  return mixHex("#ff5b7c", "#ffbd4a", laneRatio);
}

std::string hazardCoreColour(double laneRatio) {
  return mixHex("#ffd0da", "#fff0c4", laneRatio);
}

std::string orbitTrackColour(double laneRatio) {
  // Mixed in rgba form because alpha changes too: from 0.52 inside to 0.5 outside.
  return mixRgba(kPalette.innerOrbit, kPalette.outerOrbit, laneRatio);
}

std::string orbitHaloColour(double laneRatio) {
  return mixRgba(kPalette.innerOrbitHalo, kPalette.outerOrbitHalo, laneRatio);
}

std::string_view popupColour(std::string_view kind) {
  static constexpr std::pair<std::string_view, std::string_view> kColours[] = {
      {"graze", kPalette.grazeCore},       {"bonus", kPalette.bonusCore}, {"star", kPalette.star},
      {"reverse", kPalette.bonus},         {"pattern", kPalette.text},    {"burn", kPalette.text},
      {"teleport", kPalette.teleportCore}, {"drift", kPalette.drift},     {"warp", kPalette.warp},
  };
  // Names must match exactly, including case.
  for (const auto& [name, colour] : kColours) {
    if (name == kind) return colour;
  }
  return kPalette.text;
}

}  // namespace podem
