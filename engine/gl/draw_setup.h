// What a queued GL canvas draw needs besides its geometry: its coverage, paint and blend, and the
// shapes in which corners arrive.
#pragma once

#include <GLES3/gl3.h>

#include <array>

#include "engine/gl/canvas_shaders.h"

namespace podem {

enum class Blend { SourceOver, Lighter, Saturation, Erase, Replace };

// How a draw colours its pixels: the program's paint kind and the uniforms it reads.
struct PaintSetup {
  PaintKind kind = PaintKind::Solid;
  std::array<float, 3> x{};  // target pixel → paint space, first row
  std::array<float, 3> y{};  // second row
  std::array<float, 4> gradient{};
  float rampRow = 0.0f;
  GLuint ramp = 0;  // the texture holding the ramp row; 0 for the gradients' own
  GLuint image = 0;
  bool smooth = true;
  friend bool operator==(const PaintSetup&, const PaintSetup&) = default;
};

struct DrawSetup {
  Coverage coverage = Coverage::Box;
  PaintSetup paint;
  Blend blend = Blend::SourceOver;
  GLuint mask = 0;      // the texture a Mask coverage reads
  bool toMask = false;  // a shadow mask, drawn into the shadow atlas
  friend bool operator==(const DrawSetup&, const DrawSetup&) = default;
};

struct QuadCorners {
  float x0, y0, x1, y1;
};

// A triangle corner (target pixels) with its own premultiplied colour.
struct ShadedCorner {
  float x, y;
  std::array<float, 4> color;
};

}  // namespace podem
