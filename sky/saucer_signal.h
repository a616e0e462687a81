// The saucer's signal: the 0 … 1 envelope that swells from 4 s before a visit to 2.5 s after
// it, and the roll bar that crawls down the disturbed picture. The picture disturbance and
// the static sound bed both take their numbers from here, so picture and sound agree.
#pragma once

namespace podem {

inline constexpr double kRollBarPeriod = 1.1;  // bars per picture height
inline constexpr double kRollBarRate = 0.09;   // per second
inline constexpr double kRollBarWidth = 0.06;

// 0 … 1 at sky time t; 0 away from any visit.
double saucerSignal(double t);

// The roll bar's strength 0 … 1 at height fraction v of the picture (0 top, 1 bottom).
double rollBar(double v, double t);

}  // namespace podem
