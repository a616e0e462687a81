// CollapsePass: the game-over collapse of the whole finished picture — it shrinks toward the
// point where the craft died (black margins open round it), a bright shock front runs outward
// bending what it crosses, the colours split, drain to a cold grey and darken toward the corners.
// Its image is opaque and replaces the frame; the game-over card is drawn after it.
#pragma once

#include <memory>
#include <string>

#include "engine/shader_pass_host.h"
#include "render/passes/pass_surface.h"

namespace podem {

struct CollapseInputs {
  int width = 0;
  int height = 0;
  double centreX = 0;  // surface pixels
  double centreY = 0;
  double pull = 0;
  double shock = 0;  // radius of the front, pixels
  double shockLight = 0;
  double drain = 0;
  double dim = 0;
};

class CollapsePass {
 public:
  static std::unique_ptr<CollapsePass> create(ShaderPassHost& host, std::string& error);

  // Reads `frame` (the surface itself). False when there is nothing to do or the GPU failed
  // (then `error` says why).
  bool render(Surface& frame, const CollapseInputs& inputs, std::string& error);
  Surface& image() { return *target_.get(); }

 private:
  CollapsePass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program);

  ShaderPassHost& host_;
  std::unique_ptr<ShaderProgram> program_;
  PassSurface target_;
};

}  // namespace podem
