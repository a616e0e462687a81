// IconGeometry: the application icon's motif — the craft riding the outermost of three orbits,
// a hazard arc on the middle one, on a dark rounded tile — as fractions of the icon's size, with the
// game's colours. The canvas drawing (AppIcon) and the scalable SVG (iconSvg) both read it, so every
// size shows the same picture.
#pragma once

#include <array>
#include <numbers>

namespace podem::assetgen::icon {

inline constexpr double kTileInset = 0.04;
inline constexpr double kTileCorner = 0.2;
inline constexpr const char* kTileTop = "#1b2346";     // centre of the tile's radial fill
inline constexpr const char* kTileBottom = "#090a0f";  // the game's background
inline constexpr const char* kTileEdge = "rgba(126, 212, 255, 0.28)";

// Orbit radii in the arena's proportions (64 : 108 : 152), the outermost at 0.36 of the size.
inline constexpr std::array<double, 3> kOrbitRadii = {0.36 * 64 / 152, 0.36 * 108 / 152, 0.36};
inline constexpr std::array<const char*, 3> kOrbitColours = {
    "rgba(90, 214, 255, 0.9)", "rgba(173, 211, 184, 0.85)", "rgba(255, 208, 112, 0.9)"};
inline constexpr double kOrbitWidth = 0.022;

inline constexpr const char* kHazard = "#ff8c63";
inline constexpr const char* kHazardCore = "#ffe0cf";
inline constexpr double kHazardFrom = 0.95 * std::numbers::pi;  // on the middle orbit, screen angles
inline constexpr double kHazardTo = 1.32 * std::numbers::pi;
inline constexpr double kHazardWidth = 0.05;

inline constexpr double kCraftAngle = -0.22 * std::numbers::pi;  // on the outermost orbit, upper right
inline constexpr double kCraftLength = 0.074;                    // half-length along the heading
inline constexpr double kCraftWidth = 0.048;                     // half-width across it
inline constexpr double kTrailSweep = 0.36 * std::numbers::pi;   // the trail behind the craft
inline constexpr const char* kCraft = "#f7fbff";
inline constexpr const char* kCraftCore = "#58d6ff";

inline constexpr const char* kCentre = "rgba(246, 247, 251, 0.55)";
inline constexpr double kCentreRadius = 0.014;

}  // namespace podem::assetgen::icon
