// Fog banks: roughly every 46 s from 28 s of sky time a fog rolls over the arena for 17 s,
// its colour drifting slowly round the hue circle. The fog pass reads both numbers.
#pragma once

namespace podem {

// Channels 0 … 1.
struct FogColour {
  double r = 0;
  double g = 0;
  double b = 0;
};

// 0 … 1; 0 between banks and for t ≤ 0.
double fogPresence(double t);

FogColour fogColour(double t);

// Hue in degrees, saturation and lightness 0 … 1, to red, green and blue 0 … 1.
FogColour hslToRgb(double hue, double saturation, double lightness);

}  // namespace podem
