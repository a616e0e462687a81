// CoverageBands: prepares a filled shape for the analytic coverage shader. The shape's edges (device
// space, non-zero rule) are cut into horizontal bands. Within a band, edges whose pixel columns
// overlap form a span; between spans every row of the band has the same winding number, so those
// pixels are wholly inside or outside the shape and need no edges at all. A span's pixels walk only
// its own edges, in order of their left ends, summing each edge's exact signed area over the pixel
// on top of the winding of the spans to their left, and stop at the first edge wholly to their
// right — coverage as exact as an area-sampling rasteriser such as cairo's, with the edge work
// limited to the pixels along the outline. Used by GlCanvas for fills and stroke outlines; the
// edges go to the GPU as one float texture per flush.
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

// Pixels of one band whose coverage needs edges: where the edges start in the texel list, how many
// there are, and the winding number the edges left of the span add to every row.
struct EdgeSpan {
  PixelBox box;
  int first = 0;
  int count = 0;
  int winding = 0;
};

// A shape as drawn: spans along its outline, and boxes wholly inside it.
struct ShapeCoverage {
  std::vector<EdgeSpan> edgeSpans;
  std::vector<PixelBox> interiors;
  bool empty() const { return edgeSpans.empty() && interiors.empty(); }
};

class CoverageBands {
 public:
  using Texel = std::array<float, 4>;

  // Works out the coverage of the polygons (closed, device space) clipped to `clip`, adding the
  // spans' edges to `texels`. The result stays valid until the next call.
  const ShapeCoverage& add(const std::vector<Polygon>& polygons, const PixelBox& clip,
                           std::vector<Texel>& texels);

 private:
  struct Edge {
    float x0, y0, x1, y1;
  };
  // A level edge changes no coverage, but it joins the spans of the edges at its ends.
  struct Level {
    float x0, x1, y;
  };
  // An edge (or level, with no edge) cut to a band's rows, and the pixel columns it touches.
  struct Piece {
    int left, right;
    Edge edge;
    bool level;
  };
  void collect(const std::vector<Polygon>& polygons);
  void sortIntoBands(const PixelBox& box, int height, int count);
  void cutBand(int band, int y0, int y1);
  void spanBand(const PixelBox& box, int y0, int y1, std::vector<Texel>& texels);

  std::vector<Edge> edges_;
  std::vector<Level> levels_;
  std::vector<std::vector<int>> edgeBands_;
  std::vector<std::vector<int>> levelBands_;
  std::vector<Piece> pieces_;
  ShapeCoverage shape_;
};

}  // namespace podem
