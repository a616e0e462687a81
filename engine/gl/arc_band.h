// ArcBand: the corners of the trapezoids that cover a circle's arc or an annulus for the analytic
// circle shaders — a pixel wider than the shape on each side, the outer edge circumscribed so no
// covered pixel is missed. A band reaching the centre becomes a fan of triangles from it.
#pragma once

#include <array>
#include <vector>

namespace podem {

struct ArcBand {
  std::vector<std::array<float, 2>> inner;  // one corner (the centre) for a fan
  std::vector<std::array<float, 2>> outer;
  double reach = 0;  // how far the outer corners lie from the centre

  // The band over radii `inner`…`outer` (target pixels) about (cx, cy), through `spread` radians
  // from `from`; `spread` of a whole turn closes it.
  static ArcBand around(double cx, double cy, double inner, double outer, double from, double spread);
};

}  // namespace podem
