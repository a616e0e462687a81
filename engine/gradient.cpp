/*
 * Stops are sorted as they are added, which lets colorAt search them by halving and lets the first
 * and last stop stand for the ends of the ramp. The factories store whatever numbers they are
 * given; paintsNothing judges them later, reading the geometry according to the kind.
 */
#include "engine/gradient.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace podem {

Gradient Gradient::linear(double x0, double y0, double x1, double y1) {
  return Gradient(Kind::Linear, {x0, y0, x1, y1});
}

Gradient Gradient::radial(double x0, double y0, double r0, double x1, double y1, double r1) {
  return Gradient(Kind::Radial, {x0, y0, r0, x1, y1, r1});
}

Gradient Gradient::conic(double startAngle, double x, double y) {
  return Gradient(Kind::Conic, {startAngle, x, y});
}

void Gradient::addColorStop(double offset, std::string_view color) {
  const auto parsed = CssColor::parse(color);
  if (!parsed) throw std::invalid_argument("gradient stop colour is not a colour: " + std::string(color));
  addColorStop(offset, *parsed);
}

void Gradient::addColorStop(double offset, const CssColor& color) {
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(offset >= 0.0 && offset <= 1.0)) throw std::invalid_argument("gradient stop offset outside 0..1");
  const auto after = std::upper_bound(stops_.begin(), stops_.end(), offset,
                                      [](double o, const GradientStop& s) { return o < s.offset; });
  stops_.insert(after, GradientStop{offset, color});
}

bool Gradient::paintsNothing() const {
  const auto& g = geometry_;
  if (stops_.empty()) return true;
  if (!std::all_of(g.begin(), g.end(), [](double v) { return std::isfinite(v); })) return true;
  switch (kind_) {
    case Kind::Linear:
      return g[0] == g[2] && g[1] == g[3];
    case Kind::Radial:
      return g[2] < 0 || g[5] < 0 || (g[0] == g[3] && g[1] == g[4] && g[2] == g[5]);
    case Kind::Conic:
      break;
  }
  return false;
}

bool Gradient::concentric() const {
  return kind_ == Kind::Radial && geometry_[0] == geometry_[3] && geometry_[1] == geometry_[4];
}

bool Gradient::endsAtOuterCircle() const {
  if (kind_ != Kind::Radial || stops_.empty() || stops_.back().color.a > 0) return false;
  const auto& g = geometry_;
  // The inner circle is contained when the centre distance plus its radius fits in the outer
  // radius: centres 3 apart and r0 = 2 need r1 of at least 5.
  return std::hypot(g[3] - g[0], g[4] - g[1]) + g[2] <= g[5];
}

CssColor Gradient::colorAt(double offset) const {
  if (stops_.empty()) return CssColor{0, 0, 0, 0};
  if (offset <= stops_.front().offset) return stops_.front().color;
  if (offset >= stops_.back().offset) return stops_.back().color;
  // The returns above leave an offset strictly between the end stops, so both neighbours exist and
  // hi lies beyond lo, which keeps the divisor above 0. With stops at 0, 0.5, 0.5 and 1, offset
  // 0.5 picks the second 0.5 as lo, so the later colour wins.
  const auto next = std::upper_bound(stops_.begin(), stops_.end(), offset,
                                     [](double o, const GradientStop& s) { return o < s.offset; });
  const GradientStop& hi = *next;
  const GradientStop& lo = *(next - 1);
  const double t = (offset - lo.offset) / (hi.offset - lo.offset);
  const auto mix = [t](double a, double b) { return a + (b - a) * t; };
  return {mix(lo.color.r, hi.color.r), mix(lo.color.g, hi.color.g), mix(lo.color.b, hi.color.b),
          mix(lo.color.a, hi.color.a)};
}

}  // namespace podem
