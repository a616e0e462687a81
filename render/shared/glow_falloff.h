#pragma once
// GlowFalloff: the list of (reach, alpha) bands with which a glow is stroked instead of a blur shadow.
// Built once by the renderer and used by GlowBandContext.
#include <vector>

namespace podem {

struct GlowBand {
  double reach = 0;  // multiples of the blur radius added to the line width
  double alpha = 0;
};

struct GlowFalloff {
  std::vector<GlowBand> bands;

  // bandCount ≤ 0 means the default of 12; the alphas always sum to the 12-band total.
  static GlowFalloff build(double bandCount);
};

}  // namespace podem
