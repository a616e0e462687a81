#include "engine/gl/coverage_bands.h"

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

constexpr int kMaxBands = 64;
constexpr int kMinBandHeight = 4;
// Device coordinates beyond this are held to it, far outside any surface, so floats stay exact enough.
constexpr double kFar = 1 << 22;

float held(double v) {
  return static_cast<float>(std::clamp(v, -kFar, kFar));
}

}  // namespace

BandTable CoverageBands::add(const std::vector<Polygon>& polygons, const PixelBox& clip,
                             std::vector<Texel>& texels) {
  edges_.clear();
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Polygon& polygon : polygons) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const PathPoint& a = polygon[i];
      const PathPoint& b = polygon[(i + 1) % polygon.size()];
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      minX = std::min({minX, a.x, b.x});
      maxX = std::max({maxX, a.x, b.x});
      minY = std::min({minY, a.y, b.y});
      maxY = std::max({maxY, a.y, b.y});
      if (a.y == b.y) continue;  // a level edge changes no coverage
      edges_.push_back({held(a.x), held(a.y), held(b.x), held(b.y)});
    }
  }
  BandTable table;
  if (edges_.empty()) return table;
  table.box = {std::max(clip.x0, static_cast<int>(std::floor(std::max(minX, -kFar)))),
               std::max(clip.y0, static_cast<int>(std::floor(std::max(minY, -kFar)))),
               std::min(clip.x1, static_cast<int>(std::ceil(std::min(maxX, kFar)))),
               std::min(clip.y1, static_cast<int>(std::ceil(std::min(maxY, kFar))))};
  if (table.box.empty()) return table;
  const int rows = table.box.y1 - table.box.y0;
  table.top = table.box.y0;
  table.height = std::max(kMinBandHeight, (rows + kMaxBands - 1) / kMaxBands);
  table.count = (rows + table.height - 1) / table.height;
  if (static_cast<int>(bands_.size()) < table.count) bands_.resize(table.count);
  for (int b = 0; b < table.count; ++b) bands_[b].clear();
  for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
    const Edge& e = edges_[i];
    const float top = std::min(e.y0, e.y1) - table.top;
    const float bottom = std::max(e.y0, e.y1) - table.top;
    const int first = std::max(0, static_cast<int>(std::floor(top / table.height)));
    const int last = std::min(table.count - 1, static_cast<int>(std::ceil(bottom / table.height)) - 1);
    for (int b = first; b <= last; ++b) bands_[b].push_back(i);
  }
  table.first = static_cast<int>(texels.size());
  texels.resize(texels.size() + table.count);
  for (int b = 0; b < table.count; ++b) {
    std::vector<int>& band = bands_[b];
    std::sort(band.begin(), band.end(), [&](int l, int r) { return edges_[l].left() < edges_[r].left(); });
    texels[table.first + b] = {static_cast<float>(texels.size()), static_cast<float>(band.size()), 0, 0};
    for (int i : band) texels.push_back({edges_[i].x0, edges_[i].y0, edges_[i].x1, edges_[i].y1});
  }
  return table;
}

}  // namespace podem
