// The three drifting star layers behind the arena and the stars they hold at a sky time. The
// 18 stars of the near layer are the run's stars, which falls and saucers take and star
// bonuses put back (see star_loss.h). Used by the sky drawing, the falling star and the saucer.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace podem {

struct SkyLayer {
  std::string_view id;
  int count;
  double depth;
  double radiusMin;
  double radiusMax;
  double alphaMin;
  double alphaMax;
  double driftX;  // pixels per second
  double driftY;
  double twinkle;
};

inline constexpr std::array<SkyLayer, 3> kSkyLayers{{
    {"far", 42, 0.22, 0.35, 0.75, 0.1, 0.22, -0.7, 0.13, 0.055},
    {"mid", 30, 0.52, 0.55, 1.15, 0.14, 0.34, -1.35, 0.25, 0.095},
    {"near", 18, 0.86, 0.8, 1.6, 0.2, 0.5, -2.35, 0.45, 0.14},
}};

inline constexpr const SkyLayer& kNearLayer = kSkyLayers[2];
inline constexpr int kRunStarCount = 18;
inline constexpr int kSkyStarCount = 42 + 30 + 18;

struct SkyStar {
  std::string key;  // "<layer id>:<index>"
  double x = 0;
  double y = 0;
  double radius = 0;  // before the arena scale
  double alpha = 0;
  bool warm = false;
};

// The 90 stars for a surface of width × height pixels at sky time t, far layer first.
std::vector<SkyStar> starsAt(double width, double height, double t);

// "near:<i>", the key of the i-th run star.
std::string nearStarKey(int i);

// Where a star of the layer sits before drifting, as a fraction of the surface height.
double baseHeightFraction(const SkyLayer& layer, int i);

// The star with that key, or nullptr.
const SkyStar* findStar(const std::vector<SkyStar>& stars, std::string_view key);

}  // namespace podem
