/*
 * A flip swaps the direction at once and restarts its clock; the eased speed sign and the slowdown
 * are both worked out from that clock's progress.
 */
#include "sim/reverse_runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/effect_timing.h"

namespace podem {
namespace {

double flipSpan(const ReverseConfig& config) {
  // The floor keeps a zero duration from causing a division by zero in flipProgress.
  return std::max(0.001, config.flipDuration);
}

double flipProgress(const ReverseRuntime& reverse, const ReverseConfig& config) {
  const double span = flipSpan(config);
  return std::clamp(std::min(reverse.flipElapsed, span) / span, 0.0, 1.0);
}

}  // namespace

ReverseRuntime flipDirection(const ReverseRuntime& reverse) {
  return {-reverse.direction, reverse.direction, 0};
}

ReverseRuntime advanceFlip(const ReverseRuntime& reverse, double h, const ReverseConfig& config) {
  ReverseRuntime next = reverse;
  next.flipElapsed = std::min(reverse.flipElapsed + h, flipSpan(config));
  return next;
}

ReverseView reverseView(const ReverseRuntime& reverse, const ReverseConfig& config) {
  const double p = flipProgress(reverse, config);
  ReverseView view;
  view.direction = reverse.direction;
  view.reversed = reverse.direction == -1;
  view.flipping = p < 1;
  view.flipProgress = p;
  // Turning from 1 to -1, the sign is 1 - 2 × 0.5 = 0 halfway, so the craft stands still for a
  // moment.
  view.speedSign = reverse.previous + (reverse.direction - reverse.previous) * smoothstep(p);
  return view;
}

double flipFactor(const ReverseRuntime& reverse, const ReverseConfig& config) {
  const double p = flipProgress(reverse, config);
  if (p >= 1) return 1;
  // With c = 0.4 the factor dips to 1 - 0.6 = 0.4 at p = 0.5. The lower bound keeps it above zero,
  // so run time still moves and the flip can finish.
  const double c = std::clamp(config.flipTimeScale, 0.05, 1.0);
  return 1 - (1 - c) * std::pow(std::sin(std::numbers::pi * p), 0.6);
}

}  // namespace podem
