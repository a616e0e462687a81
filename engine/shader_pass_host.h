// ShaderPassHost: the GPU facility the renderer's shader passes run on. A pass compiles its
// fragment program once and then runs it over surfaces of the host's own backend (made with
// Canvas::createSurface from a canvas of that backend): either one full-surface triangle, or a list
// of coloured triangles given in target pixels. Inputs are other surfaces of the same backend,
// sampled with linear filtering and clamped edges. The result stays in the target surface, which
// the renderer then draws through its Canvas like any other. Implemented over OpenGL ES 3.0 by
// GlPassHost (engine/gl); with the CPU canvas there is no host and the passes are never made.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/surface.h"

namespace podem {

// One linked program of a host; a pass keeps it and hands it back to ShaderPassHost::run.
class ShaderProgram {
 public:
  virtual ~ShaderProgram() = default;
};

// How a program's vertices are made. FullSurface: the triangle (−1, −1), (3, −1), (−1, 3) in clip
// space. ColouredTriangles: ShaderDraw::triangles, each vertex x, y (target pixels, y downward)
// and a colour r, g, b, a handed to the fragment program as `vColour`.
enum class ShaderGeometry { FullSurface, ColouredTriangles };

// How the program's output meets the target: replacing it, or added to it at full weight.
enum class ShaderBlend { Replace, Add };

// A float uniform, or an array of them: `values` holds `components` (1 … 4) floats per element.
struct ShaderUniform {
  std::string name;
  int components = 1;
  std::vector<float> values;

  // One vector of as many components as values are given (1 … 4).
  static ShaderUniform of(std::string name, std::initializer_list<double> values) {
    ShaderUniform uniform{std::move(name), static_cast<int>(values.size()), {}};
    for (double value : values) uniform.values.push_back(static_cast<float>(value));
    return uniform;
  }
};

// A surface sampled by the program through the sampler uniform `name`.
struct ShaderInput {
  std::string name;
  Surface* surface = nullptr;
};

struct ShaderDraw {
  std::vector<ShaderUniform> uniforms;
  std::vector<ShaderInput> inputs;
  std::vector<float> triangles;  // ColouredTriangles only: six floats per vertex, three vertices each
  ShaderBlend blend = ShaderBlend::Replace;
  bool clear = true;  // the target becomes transparent first
};

class ShaderPassHost {
 public:
  virtual ~ShaderPassHost() = default;

  // Builds a program from a fragment source written in GLSL ES 3.00 (with its #version line),
  // writing `out vec4 fragColour`; gl_FragCoord counts target pixels from the top-left corner, so
  // gl_FragCoord.xy is the pixel centre with y downward. Every program also gets the uniform
  // `uTargetSize` (the target's size in pixels) when it declares it. Nothing, and the driver's
  // reason in `error`, when the source does not compile or link.
  virtual std::unique_ptr<ShaderProgram> compile(std::string_view fragmentSource, ShaderGeometry geometry,
                                                 std::string& error) = 0;
  // Makes what has been drawn on `input` available to programs (the copy's "upload"); false with
  // a reason when the surface is not of this host's backend or cannot be read.
  virtual bool prepare(Surface& input, std::string& error) = 0;
  // Runs the program once over `target`. False, with a reason, when the target or an input is not
  // of this host's backend or the GPU refuses the work; the target's pixels are then undefined.
  virtual bool run(ShaderProgram& program, Surface& target, const ShaderDraw& draw, std::string& error) = 0;
  // Waits until the GPU has done everything asked of it (for timing).
  virtual void finish() = 0;
  // The GPU's name: the unmasked renderer string, else the plain one, else "unknown".
  virtual std::string rendererName() = 0;
};

}  // namespace podem
