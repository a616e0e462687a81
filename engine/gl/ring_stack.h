// RingStack: whole rings about one centre drawn in flat colours source-over one after another — an
// orbit's glow bands and its line — are held back and drawn as one band over all of them, coloured
// at each radius by a profile of what the rings one by one would leave there. A software rasteriser
// pays per covered pixel, so a glow of many nested bands costs about as much as its widest one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/gl/draw_setup.h"

namespace podem {

// A ring (a disc when `inner` ≤ 0) about (cx, cy), radii in target pixels, in a premultiplied colour.
struct FlatRing {
  float cx = 0, cy = 0, inner = 0, outer = 0;
  std::array<float, 4> color{};
};

class RingStack {
 public:
  // The widest band a stack may cover, in pixels, so that a profile row has several texels per pixel.
  static constexpr float kMaxSpan = 256;

  bool empty() const { return rings_.empty(); }
  const DrawSetup& setup() const { return setup_; }
  const std::vector<FlatRing>& rings() const { return rings_; }
  // True when `ring`, drawn with `setup`, may join the rings held (or start a stack when none are):
  // a flat colour over the target, source-over, about the same centre, touching the band so far.
  bool accepts(const DrawSetup& setup, const FlatRing& ring) const;
  void add(const DrawSetup& setup, const FlatRing& ring);
  void clear();

  // The band the rings lie in, with an opaque white colour for the profile to scale.
  FlatRing band() const;
  // The premultiplied colour the rings leave at `count` radii evenly spaced from half a pixel
  // inside the band to half a pixel beyond it, covering each pixel as the ring shader does,
  // divided by the band's own coverage there: appended to `bytes` as RGBA bytes.
  void profile(int count, std::vector<std::uint8_t>& bytes) const;

 private:
  DrawSetup setup_;
  std::vector<FlatRing> rings_;
  float inner_ = 0;
  float outer_ = 0;
};

}  // namespace podem
