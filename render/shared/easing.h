#pragma once
// The small pure curves shared by every drawing layer: lerp, clamp, the standard eases (from core, so
// the simulation and the drawing ease alike), the expiry flicker, index ratios and the slow-motion
// grey-out amount.
#include <cstddef>

#include "core/easing.h"

namespace podem {

double lerp(double a, double b, double t);
double clamp(double x, double lo, double hi);
double clamp01(double x);
// 0 until x reaches `from`, then an ease-out over `span` seconds: how cards, overlays and the
// game-over collapse pace their entrances.
double easeRamp(double x, double from, double span);
// Flicker of an effect running out: x is how far into its expiring window it is (0…1).
double expiryBlink(double x, double floor = 0.35);
// i / (n − 1), and 0 when n ≤ 1.
double indexRatio(std::size_t i, std::size_t n);
// How much the arena is greyed by slow motion s, softened by rush r.
double desaturation(double slowmoIntensity, double rushIntensity);

}  // namespace podem
