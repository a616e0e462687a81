#include "engine/gl/coverage_bands.h"

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

// Every span is a quad of its own, and a software rasteriser pays for each triangle about as much
// as for a few hundred pixels: bands shorter than eight rows cost more in quads than they save in
// edges walked (measured on arena frames).
constexpr int kMaxBands = 64;
constexpr int kMinBandHeight = 8;
// Device coordinates beyond this are held to it, far outside any surface, so floats stay exact enough.
constexpr double kFar = 1 << 22;

float held(double v) {
  return static_cast<float>(std::clamp(v, -kFar, kFar));
}

}  // namespace

const ShapeCoverage& CoverageBands::add(const std::vector<Polygon>& polygons, const PixelBox& clip,
                                        std::vector<Texel>& texels) {
  shape_.edgeSpans.clear();
  shape_.interiors.clear();
  collect(polygons);
  if (edges_.empty()) return shape_;
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Edge& e : edges_) {
    minX = std::min({minX, e.x0, e.x1});
    maxX = std::max({maxX, e.x0, e.x1});
    minY = std::min({minY, e.y0, e.y1});
    maxY = std::max({maxY, e.y0, e.y1});
  }
  for (const Level& l : levels_) {
    minX = std::min({minX, l.x0, l.x1});
    maxX = std::max({maxX, l.x0, l.x1});
  }
  const PixelBox box{std::max(clip.x0, static_cast<int>(std::floor(minX))),
                     std::max(clip.y0, static_cast<int>(std::floor(minY))),
                     std::min(clip.x1, static_cast<int>(std::ceil(maxX))),
                     std::min(clip.y1, static_cast<int>(std::ceil(maxY)))};
  if (box.empty()) return shape_;
  const int rows = box.y1 - box.y0;
  const int height = std::max(kMinBandHeight, (rows + kMaxBands - 1) / kMaxBands);
  const int count = (rows + height - 1) / height;
  sortIntoBands(box, height, count);
  for (int b = 0; b < count; ++b) {
    const int y0 = box.y0 + b * height;
    const int y1 = std::min(y0 + height, box.y1);
    cutBand(b, y0, y1);
    spanBand(box, y0, y1, texels);
  }
  return shape_;
}

void CoverageBands::collect(const std::vector<Polygon>& polygons) {
  edges_.clear();
  levels_.clear();
  for (const Polygon& polygon : polygons) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const PathPoint& a = polygon[i];
      const PathPoint& b = polygon[(i + 1) % polygon.size()];
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      // Level as stored: rows a hair apart in doubles can be one float.
      const Edge e{held(a.x), held(a.y), held(b.x), held(b.y)};
      if (e.y0 == e.y1) {
        levels_.push_back({e.x0, e.x1, e.y0});
      } else {
        edges_.push_back(e);
      }
    }
  }
}

void CoverageBands::sortIntoBands(const PixelBox& box, int height, int count) {
  const int top = box.y0;
  if (static_cast<int>(edgeBands_.size()) < count) {
    edgeBands_.resize(count);
    levelBands_.resize(count);
  }
  for (int b = 0; b < count; ++b) {
    edgeBands_[b].clear();
    levelBands_[b].clear();
  }
  for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
    const Edge& e = edges_[i];
    const float first = (std::min(e.y0, e.y1) - top) / height;
    const float last = (std::max(e.y0, e.y1) - top) / height;
    for (int b = std::max(0, static_cast<int>(std::floor(first)));
         b <= std::min(count - 1, static_cast<int>(std::ceil(last)) - 1); ++b)
      edgeBands_[b].push_back(i);
  }
  // A level on a band's border splits nothing: the rows on either side are in different bands.
  for (int i = 0; i < static_cast<int>(levels_.size()); ++i) {
    const double y = levels_[i].y;
    if (y <= box.y0 || y >= box.y1) continue;
    const int b = static_cast<int>(std::floor((y - top) / height));
    if (y > top + b * height) levelBands_[b].push_back(i);
  }
}

void CoverageBands::cutBand(int band, int y0, int y1) {
  pieces_.clear();
  for (int i : edgeBands_[band]) {
    const Edge& e = edges_[i];
    const double top = std::max<double>(std::min(e.y0, e.y1), y0);
    const double bottom = std::min<double>(std::max(e.y0, e.y1), y1);
    if (!(bottom > top)) continue;
    const double slope = (static_cast<double>(e.x1) - e.x0) / (static_cast<double>(e.y1) - e.y0);
    const auto xAt = [&](double y) {
      return y == e.y0 ? e.x0 : y == e.y1 ? e.x1 : static_cast<float>(e.x0 + (y - e.y0) * slope);
    };
    const float xt = xAt(top), xb = xAt(bottom);
    const Edge cut = e.y0 < e.y1 ? Edge{xt, static_cast<float>(top), xb, static_cast<float>(bottom)}
                                 : Edge{xb, static_cast<float>(bottom), xt, static_cast<float>(top)};
    pieces_.push_back({static_cast<int>(std::floor(std::min(xt, xb))),
                       static_cast<int>(std::ceil(std::max(xt, xb))), cut, false});
  }
  for (int i : levelBands_[band]) {
    const Level& l = levels_[i];
    pieces_.push_back({static_cast<int>(std::floor(std::min(l.x0, l.x1))),
                       static_cast<int>(std::ceil(std::max(l.x0, l.x1))), Edge{l.x0, l.y, l.x1, l.y}, true});
  }
  // The shader stops at the first edge whose left end is right of the pixel.
  std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
    return std::min(a.edge.x0, a.edge.x1) < std::min(b.edge.x0, b.edge.x1);
  });
}

// Walks the band's pieces left to right, joining those whose columns overlap or touch into spans
// (pieces meeting at a vertex always touch); the winding number after a span then holds for all of
// the band's rows up to the next span.
void CoverageBands::spanBand(const PixelBox& box, int y0, int y1, std::vector<Texel>& texels) {
  const double middle = y0 + 0.5;
  int winding = 0;
  int gapStart = box.x0;
  const auto addInterior = [&](int x1) {
    const PixelBox inside{gapStart, y0, std::min(x1, box.x1), y1};
    if (winding != 0 && !inside.empty()) shape_.interiors.push_back(inside);
  };
  for (std::size_t i = 0; i < pieces_.size();) {
    const int start = pieces_[i].left;
    int end = pieces_[i].right;
    std::size_t j = i + 1;
    for (; j < pieces_.size() && pieces_[j].left <= end; ++j) end = std::max(end, pieces_[j].right);
    addInterior(start);
    EdgeSpan span{{std::max(start, box.x0), y0, std::min(end, box.x1), y1},
                  static_cast<int>(texels.size()),
                  0,
                  winding};
    for (; i < j; ++i) {
      const Piece& piece = pieces_[i];
      if (piece.level) continue;
      const Edge& e = piece.edge;
      if (!span.box.empty()) texels.push_back({e.x0, e.y0, e.x1, e.y1});
      if (std::min(e.y0, e.y1) <= middle && middle < std::max(e.y0, e.y1)) winding += e.y0 < e.y1 ? 1 : -1;
    }
    span.count = static_cast<int>(texels.size()) - span.first;
    if (!span.box.empty()) shape_.edgeSpans.push_back(span);
    gapStart = std::max(gapStart, end);
  }
  addInterior(box.x1);
}

}  // namespace podem
