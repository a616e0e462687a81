#include "render/shared/safe_frame.h"

#include <algorithm>

namespace podem {
namespace {

struct Span {
  double start = 0;
  double length = 0;
};

// One axis of surface length p with leading inset m and trailing inset b.
Span axis(double p, double m, double b) {
  const double limit = p * 2.0 / 3.0;
  if (m + b > limit) {
    const double shrink = limit / (m + b);
    m *= shrink;
    b *= shrink;
  }
  return {m, p - m - b};
}

}  // namespace

SafeFrame computeSafeFrame(double width, double height, double pixelScale, const SafeInsets& insets) {
  const double k = std::max(0.0001, pixelScale);
  const auto px = [k](double inset) { return std::max(0.0, inset) * k; };
  const Span across = axis(width, px(insets.left), px(insets.right));
  const Span down = axis(height, px(insets.top), px(insets.bottom));
  return {across.start, down.start, across.length, down.length};
}

}  // namespace podem
