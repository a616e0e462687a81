/*
 * Holds the shield's charge count and three timers as a value that each function copies and
 * returns changed. absorbHit restarts the timers, advanceShield then moves them by run time and
 * reports the knockback for that step, and shieldView reduces them to what readers need.
 */
#include "sim/shield_runtime.h"

#include <algorithm>

namespace podem {
namespace {

double knockbackSpan(const ShieldConfig& config) {
  // The floor keeps the divisions by the span away from zero.
  return std::max(0.001, config.knockbackDuration);
}

// Fast at first: 1 − (1 − x)³.
double easeOutCubic(double x) {
  const double rest = 1 - std::clamp(x, 0.0, 1.0);
  return 1 - rest * rest * rest;
}

}  // namespace

ShieldRuntime startingShield(const ShieldConfig& config) {
  ShieldRuntime shield;
  // The inner max keeps the bounds ordered if maxCharges is negative, as std::clamp requires.
  shield.charges = std::clamp(config.startingCharges, 0, std::max(0, config.maxCharges));
  return shield;
}

ShieldStep advanceShield(const ShieldRuntime& shield, double h, const ShieldConfig& config) {
  const double span = knockbackSpan(config);
  const double a = std::min(shield.knockbackElapsed, span);
  const double b = std::min(shield.knockbackElapsed + h, span);
  ShieldStep step{shield, 0};
  // Takes the difference between two eased positions, so the caller adds it to the angle. With
  // angle 0.8, the first half of the span yields 0.8 × 0.875 = 0.7 and the second half 0.1.
  if (b > a) step.knockback = config.knockbackAngle * (easeOutCubic(b / span) - easeOutCubic(a / span));
  step.runtime.knockbackElapsed = std::min(shield.knockbackElapsed + h, config.knockbackDuration);
  step.runtime.invulnerableRemaining = std::max(0.0, shield.invulnerableRemaining - h);
  step.runtime.hitWaveAge = std::min(shield.hitWaveAge + h, config.hitWaveDuration);
  return step;
}

ShieldRuntime collectShieldCharge(const ShieldRuntime& shield, const ShieldConfig& config) {
  ShieldRuntime next = shield;
  next.charges = std::min(config.maxCharges, shield.charges + 1);
  return next;
}

ShieldRuntime absorbHit(const ShieldRuntime& shield, const ShieldConfig& config) {
  // Values follow ShieldRuntime's field order, so reordering those fields breaks this line. At
  // zero charges the count stays 0 but the timers still restart.
  return {std::max(0, shield.charges - 1), 0, config.invulnerabilityDuration, 0};
}

bool isInvulnerable(const ShieldRuntime& shield) {
  return shield.invulnerableRemaining > 0;
}

ShieldView shieldView(const ShieldRuntime& shield, const ShieldConfig& config) {
  const double span = knockbackSpan(config);
  return {shield.charges, config.maxCharges, isInvulnerable(shield),
          std::clamp(std::min(shield.knockbackElapsed, span) / span, 0.0, 1.0),
          std::min(shield.hitWaveAge, config.hitWaveDuration)};
}

}  // namespace podem
