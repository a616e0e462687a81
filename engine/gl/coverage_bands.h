// CoverageBands: prepares a filled shape for the analytic coverage shader. The shape's edges (device
// space, non-zero rule) are sorted into horizontal bands; each band lists the edges crossing it in
// order of their left end. The fragment shader of a pixel walks its band's list, summing each edge's
// exact signed area over the pixel, and stops at the first edge wholly to its right — coverage
// as exact as an area-sampling rasteriser such as cairo's, with one quad per shape. Used by GlCanvas
// for fills and stroke outlines; the tables go to the GPU as one float texture per flush.
#pragma once

#include <array>
#include <vector>

#include "engine/gl/stroke_outliner.h"

namespace podem {

// A whole-pixel rectangle, right and bottom exclusive.
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Where a shape's tables start in the texel list, and how its bands are laid.
struct BandTable {
  PixelBox box;    // the pixels the shape can touch (clipped)
  int first = 0;   // texel index of the first band entry
  int top = 0;     // device row of the first band
  int height = 1;  // rows per band
  int count = 0;   // bands
};

class CoverageBands {
 public:
  using Texel = std::array<float, 4>;

  // Adds the tables of the polygons (closed, device space) clipped to `clip` to `texels`; the box
  // is empty when nothing can show.
  BandTable add(const std::vector<Polygon>& polygons, const PixelBox& clip, std::vector<Texel>& texels);

 private:
  struct Edge {
    float x0, y0, x1, y1;
    float left() const { return x0 < x1 ? x0 : x1; }
  };
  std::vector<Edge> edges_;
  std::vector<std::vector<int>> bands_;
};

}  // namespace podem
