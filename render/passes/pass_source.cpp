#include "render/passes/pass_source.h"

#include <cstdio>

namespace podem {

std::string PassSource::header() {
  // Medium precision is asked for, but where the GPU has full precision in fragment programs it
  // is used: drivers that really compute medium precision in 16-bit floats lose every digit the
  // hash keeps (it multiplies coordinates by hundreds), and the noise would come out flat.
  return "#version 300 es\n"
         "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
         "precision highp float;\n"
         "#else\n"
         "precision mediump float;\n"
         "#endif\n"
         "out vec4 fragColour;\n";
}

std::string PassSource::hash() {
  return R"(
float hash(vec2 q) {
  q = fract(q * vec2(123.34, 456.21));
  q += dot(q, q + 45.32);
  return fract(q.x * q.y);
}
float smoothEdge(float a, float b, float x) {
  float c = clamp((x - a) / (b - a), 0.0, 1.0);
  return c * c * (3.0 - 2.0 * c);
}
)";
}

std::string PassSource::fractalNoise(int octaves, double factor) {
  return R"(
float noise(vec2 q) {
  vec2 i = floor(q);
  vec2 f = fract(q);
  vec2 w = f * f * (3.0 - 2.0 * f);
  float a = hash(i);
  float b = hash(i + vec2(1.0, 0.0));
  float c = hash(i + vec2(0.0, 1.0));
  float d = hash(i + vec2(1.0, 1.0));
  return mix(mix(a, b, w.x), mix(c, d, w.x), w.y);
}
float fbm(vec2 q) {
  float sum = 0.0;
  float amplitude = 0.5;
  for (int o = 0; o < )" +
         std::to_string(octaves) + R"(; ++o) {
    sum += noise(q) * amplitude;
    amplitude *= 0.5;
    q *= )" +
         number(factor) + R"(;
  }
  return sum;
}
)";
}

std::string PassSource::number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

}  // namespace podem
