// PassSource: the pieces every shader pass's fragment program starts from — the version and
// precision lines, the hash of two numbers, value noise and fractal noise of a given octave
// count and factor, and a smoothstep that also runs downhill (edge0 > edge1), which GLSL's own
// leaves undefined. The passes in this room glue them to their own main().
#pragma once

#include <string>

namespace podem {

class PassSource {
 public:
  // "#version 300 es", the float precision (full where the GPU has it) and the output `fragColour`.
  static std::string header();
  // hash(vec2), and smoothEdge(a, b, x).
  static std::string hash();
  // noise(vec2) and fbm(vec2) with `octaves` octaves, the frequency times `factor` after each.
  // Needs hash().
  static std::string fractalNoise(int octaves, double factor);
  // A number as a GLSL float literal.
  static std::string number(double value);
};

}  // namespace podem
