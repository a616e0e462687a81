// RingPass: the menu's tumbling rings as one list of coloured triangles with additive light —
// each ring's three strokes as chains of flat bands, faint on the far half and bright on the
// near half — in place of many depth-banded 2D strokes. Its image (premultiplied, the drawing
// area's size) is drawn over the menu at alpha 1.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/shader_pass_host.h"
#include "render/passes/pass_surface.h"

namespace podem {

struct RingStrokePoint {
  double x = 0;  // offset from the ring centre, pixels
  double y = 0;
  double depth = 0;  // −1 far … 1 near
};

struct RingStrokes {
  std::vector<RingStrokePoint> points;  // a closed chain: the last point repeats the first
  double centerX = 0;
  double centerY = 0;
  std::array<double, 3> color{};   // unit channels
  std::array<double, 3> widths{};  // pixels
  std::array<double, 3> alphas{};
};

class RingPass {
 public:
  static std::unique_ptr<RingPass> create(ShaderPassHost& host, std::string& error);

  // The triangle list of the rings: six floats per vertex (x, y, r, g, b, α).
  static std::vector<float> triangles(const std::vector<RingStrokes>& rings);

  // Draws into a width × height surface made from `maker`'s backend. False when the size is
  // empty, there is nothing to draw or the GPU failed (then `error` says why).
  bool render(Canvas& maker, int width, int height, const std::vector<RingStrokes>& rings,
              std::string& error);
  Surface& image() { return *target_.get(); }

 private:
  RingPass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program);

  ShaderPassHost& host_;
  std::unique_ptr<ShaderProgram> program_;
  PassSurface target_;
};

}  // namespace podem
