#pragma once
// The game's colour theme: every colour the drawing code uses, the small tone tables kept beside it
// and the colours derived from lane positions and popup kinds. Used by all of render/.
#include <string>
#include <string_view>

namespace podem {

struct Palette {
  std::string_view background = "#090a0f";
  std::string_view star = "rgba(238, 246, 255, 0.86)";
  std::string_view starWarm = "rgba(255, 230, 174, 0.72)";
  std::string_view dust = "rgba(113, 151, 255, 0.16)";
  std::string_view dustWarm = "rgba(255, 210, 138, 0.1)";
  std::string_view orbit = "rgba(232, 238, 255, 0.24)";
  std::string_view orbitShadow = "rgba(2, 5, 12, 0.58)";
  std::string_view innerOrbit = "rgba(90, 214, 255, 0.52)";
  std::string_view innerOrbitHalo = "rgba(90, 214, 255, 0.16)";
  std::string_view outerOrbit = "rgba(255, 208, 112, 0.5)";
  std::string_view outerOrbitHalo = "rgba(255, 208, 112, 0.14)";
  std::string_view starDying = "rgba(255, 96, 62, 1)";
  std::string_view player = "#f7fbff";
  std::string_view playerCore = "#58d6ff";
  std::string_view graze = "#8ef0ff";
  std::string_view grazeCore = "#e8fbff";
  std::string_view bonus = "#36f2c2";
  std::string_view bonusCore = "#e1fff8";
  std::string_view bonusStar = "#2f5cff";
  std::string_view fire = "#ff8a2a";
  std::string_view fireCore = "#fff4cf";
  std::string_view fireDeep = "#ff4d1f";
  std::string_view fireSmoke = "rgba(255, 129, 42, 0.08)";
  std::string_view rush = "#c8f43c";
  std::string_view rushCore = "#e8ffb0";
  std::string_view rushDeep = "#8fbf1a";
  std::string_view slowmo = "#70a8ff";
  std::string_view slowmoCore = "#eef6ff";
  std::string_view slowmoDeep = "#3f5fff";
  std::string_view bolt = "#ff3ea5";
  std::string_view boltCore = "#ffd9ec";
  std::string_view boltDeep = "#c8005f";
  std::string_view drift = "#ffa23c";
  std::string_view driftCore = "#ffe3c0";
  std::string_view driftDeep = "#a85a0a";
  std::string_view warp = "#16c4ff";
  std::string_view warpCore = "#b2efff";
  std::string_view warpDeep = "#07536c";
  std::string_view resonance = "#56ed72";
  std::string_view resonanceCore = "#dcffe4";
  std::string_view resonanceDeep = "#176632";
  std::string_view teleport = "#e8f7ff";
  std::string_view teleportCore = "#9cc8dd";
  std::string_view teleportDeep = "#070d18";
  std::string_view shield = "#b76bff";
  std::string_view shieldCore = "#f3ebff";
  std::string_view shieldDeep = "#5f2ea8";
  std::string_view text = "#f6f7fb";
  std::string_view muted = "rgba(246, 247, 251, 0.68)";
  std::string_view menuCool = "#7ed4ff";
  std::string_view menuWarm = "#ffcf87";
  std::string_view menuRare = "#c48cff";
  std::string_view menuTitleHalo = "rgba(90, 214, 255, 0.55)";
  std::string_view menuTitleHaloSolid = "#5ad6ff";
};

inline constexpr Palette kPalette{};

// One colour per sky tone ("cool", "warm", "rare").
struct ToneTable {
  std::string_view cool;
  std::string_view warm;
  std::string_view rare;
  std::string_view of(std::string_view tone) const;
};

inline constexpr ToneTable kNebulaCoreTones{"rgba(86, 122, 224, 1)", "rgba(224, 150, 84, 1)",
                                            "rgba(150, 96, 224, 1)"};
inline constexpr ToneTable kNebulaMidTones{"rgba(52, 74, 150, 0.42)", "rgba(150, 96, 52, 0.38)",
                                           "rgba(96, 60, 150, 0.36)"};
inline constexpr ToneTable kTitleDepthTones{"#567ae0", "#e09654", ""};
inline constexpr ToneTable kMenuOrbTones{kPalette.menuCool, kPalette.menuWarm, kPalette.menuRare};

// The graze colour in the rgba form, so that it mixes with `muted`.
inline constexpr std::string_view kGrazeRgba = "rgba(142, 240, 255, 1)";
inline constexpr std::string_view kTeleportSwirl[2] = {"#3f6bff", "#8b2dff"};
inline constexpr std::string_view kStarHighlight = "#9fd8ff";

// Hazard colours by the lane's ratio within the run's lanes (0 innermost, 1 outermost).
std::string hazardColour(double laneRatio);
std::string hazardCoreColour(double laneRatio);
// Orbit track and halo colours by the orbit's position ratio.
std::string orbitTrackColour(double laneRatio);
std::string orbitHaloColour(double laneRatio);
// Colour of a score popup of the given kind; plain text colour for an unknown kind.
std::string_view popupColour(std::string_view kind);

}  // namespace podem
