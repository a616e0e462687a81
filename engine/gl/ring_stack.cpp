/*
 * Rings that share a setup and a centre pile up here while the widest inner and outer radii are
 * tracked, and the pile is then read out as one band and a row of colours. The first ring fixes
 * the setup and the centre for the rest. add checks nothing, so accepts has to be asked before it,
 * and band needs at least one ring held.
 */
#include "engine/gl/ring_stack.h"

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

constexpr float kSameCentre = 1e-3f;  // target pixels

bool stackable(const DrawSetup& setup, const FlatRing& ring) {
  return setup.coverage == Coverage::Ring && setup.paint.kind == PaintKind::Solid &&
         setup.blend == Blend::SourceOver && !setup.toMask && ring.outer - ring.inner <= RingStack::kMaxSpan;
}

// A pixel's share of the ring from `inner` to `outer` when its centre is `r` from the ring's centre,
// as the ring shader works it out.
float cover(float inner, float outer, float r) {
  return std::clamp(outer - r + 0.5f, 0.0f, 1.0f) - std::clamp(inner - r + 0.5f, 0.0f, 1.0f);
}

}  // namespace

bool RingStack::accepts(const DrawSetup& setup, const FlatRing& ring) const {
  if (!stackable(setup, ring)) return false;
  if (rings_.empty()) return true;
  const FlatRing& first = rings_.front();
  // Edges fade over half a pixel to either side, so a one-pixel gap still touches: outer 10 and
  // inner 11 both reach radius 10.5.
  return setup == setup_ && std::abs(ring.cx - first.cx) <= kSameCentre &&
         std::abs(ring.cy - first.cy) <= kSameCentre && ring.inner <= outer_ + 1 &&
         ring.outer >= inner_ - 1 && std::max(outer_, ring.outer) - std::min(inner_, ring.inner) <= kMaxSpan;
}

void RingStack::add(const DrawSetup& setup, const FlatRing& ring) {
  // clear leaves the old radii behind, so the first ring replaces them before min and max are
  // taken.
  if (rings_.empty()) {
    setup_ = setup;
    inner_ = ring.inner;
    outer_ = ring.outer;
  }
  rings_.push_back(ring);
  inner_ = std::min(inner_, ring.inner);
  outer_ = std::max(outer_, ring.outer);
}

void RingStack::clear() {
  rings_.clear();
}

FlatRing RingStack::band() const {
  return {rings_.front().cx, rings_.front().cy, inner_, outer_, {1, 1, 1, 1}};
}

void RingStack::profile(int count, std::vector<std::uint8_t>& bytes) const {
  const float from = inner_ - 0.5f, span = outer_ - inner_ + 1;
  for (int i = 0; i < count; ++i) {
    // `count` must be at least 2, or this divides by zero.
    const float r = from + span * static_cast<float>(i) / static_cast<float>(count - 1);
    std::array<float, 4> color{};
    for (const FlatRing& ring : rings_) {
      const float share = cover(ring.inner, ring.outer, r);
      for (int c = 0; c < 4; ++c) color[c] = ring.color[c] * share + color[c] * (1 - ring.color[3] * share);
    }
    const float whole = cover(inner_, outer_, r);
    // Drawing the band applies its edge coverage again, so it is divided out here. A lone ring of
    // alpha 0.5 leaves 0.25 where coverage is 0.5; 0.25 / 0.5 stores 0.5.
    const float alpha = whole > 0 ? std::min(color[3] / whole, 1.0f) : 0.0f;
    for (int c = 0; c < 4; ++c) {
      const float value = whole > 0 ? std::clamp(color[c] / whole, 0.0f, alpha) : 0.0f;
      bytes.push_back(static_cast<std::uint8_t>(std::lround(value * 255)));
    }
  }
}

}  // namespace podem
