// Stacked rings: the profile of a stack, laid over its band, leaves what the rings drawn one by one
// would; only rings that can share a band join a stack.
#include "engine/gl/ring_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace podem {
namespace {

using Color = std::array<float, 4>;

DrawSetup ringSetup() {
  DrawSetup setup;
  setup.coverage = Coverage::Ring;
  return setup;
}

FlatRing ring(float inner, float outer, float alpha, float red = 1.0f) {
  return {50, 60, inner, outer, {red * alpha, 0.5f * alpha, 0.25f * alpha, alpha}};
}

// The share of a pixel whose centre is r from the centre that the ring shader gives a ring.
float cover(float inner, float outer, float r) {
  return std::clamp(outer - r + 0.5f, 0.0f, 1.0f) - std::clamp(inner - r + 0.5f, 0.0f, 1.0f);
}

// What source-over of the rings one by one leaves at radius r over a transparent pixel.
Color drawnOneByOne(const std::vector<FlatRing>& rings, float r) {
  Color pixel{};
  for (const FlatRing& ring : rings) {
    const float share = cover(ring.inner, ring.outer, r);
    for (int c = 0; c < 4; ++c) pixel[c] = ring.color[c] * share + pixel[c] * (1 - ring.color[3] * share);
  }
  return pixel;
}

TEST(RingStackTest, ProfileOverTheBandLeavesWhatTheRingsDrawnOneByOneWould) {
  constexpr int kCount = 2048;
  const std::vector<std::vector<FlatRing>> cases = {
      {ring(90, 110, 0.1f), ring(92.5f, 107.5f, 0.1f), ring(95, 105, 0.1f)},  // a glow's nested bands
      {ring(95, 105, 0.05f, 0.2f), ring(90, 110, 0.05f),
       ring(99, 101, 1.0f, 0.6f)},                           // colours in order, opaque last
      {ring(10, 20.3f, 0.4f), ring(20.6f, 30, 0.7f, 0.1f)},  // neighbours sharing a pixel
  };
  for (const auto& rings : cases) {
    RingStack stack;
    for (const FlatRing& r : rings) {
      ASSERT_TRUE(stack.accepts(ringSetup(), r));
      stack.add(ringSetup(), r);
    }
    const FlatRing band = stack.band();
    std::vector<std::uint8_t> bytes;
    stack.profile(kCount, bytes);
    ASSERT_EQ(bytes.size(), 4u * kCount);
    const float from = band.inner - 0.5f, span = band.outer - band.inner + 1;
    for (int i = 0; i < kCount; i += 7) {
      const float r = from + span * static_cast<float>(i) / (kCount - 1);
      const Color expected = drawnOneByOne(rings, r);
      const float share = cover(band.inner, band.outer, r);
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(bytes[4 * i + c] / 255.0f * share, expected[c], 0.6f / 255)
            << "channel " << c << " at " << r;
    }
  }
}

TEST(RingStackTest, OnlyRingsThatCanShareABandJoinAStack) {
  RingStack stack;
  stack.add(ringSetup(), ring(90, 110, 0.1f));
  DrawSetup lighter = ringSetup(), arc = ringSetup(), gradient = ringSetup(), mask = ringSetup();
  lighter.blend = Blend::Lighter;
  arc.coverage = Coverage::ArcRound;
  gradient.paint.kind = PaintKind::Linear;
  mask.toMask = true;
  FlatRing moved = ring(95, 105, 0.1f);
  moved.cx += 1;
  const struct {
    const char* what;
    DrawSetup setup;
    FlatRing ring;
    bool joins;
  } cases[] = {
      {"nested, another colour", ringSetup(), ring(95, 105, 1.0f, 0.2f), true},
      {"touching the band", ringSetup(), ring(110.5f, 120, 0.1f), true},
      {"apart from the band", ringSetup(), ring(112, 120, 0.1f), false},
      {"about another centre", ringSetup(), moved, false},
      {"another blend", lighter, ring(95, 105, 0.1f), false},
      {"an arc", arc, ring(95, 105, 0.1f), false},
      {"a gradient", gradient, ring(95, 105, 0.1f), false},
      {"a shadow mask", mask, ring(95, 105, 0.1f), false},
      {"too wide a band", ringSetup(), ring(-200, 105, 0.1f), false},
  };
  for (const auto& c : cases) EXPECT_EQ(stack.accepts(c.setup, c.ring), c.joins) << c.what;
  EXPECT_FALSE(RingStack().accepts(ringSetup(), ring(-1e6f, 5, 0.5f))) << "a disc starts no stack";
}

}  // namespace
}  // namespace podem
