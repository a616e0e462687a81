// SkyLightPass: the aurora's three curtains of tall, rayed light across the upper sky, and the
// halo rings (warm inside, cool outside, with a bright core), drawn at half the surface's size
// for the sky drawing to add over the sky at alpha 0.6. Its image is premultiplied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/shader_pass_host.h"
#include "render/passes/pass_surface.h"

namespace podem {

struct SkyLightRing {
  double radius = 0;  // pixels from the centre
  double thickness = 0;
  double alpha = 0;
};

struct SkyLightInputs {
  int width = 0;
  int height = 0;
  double time = 0;
  double presence = 0;  // the aurora's, 0 … 1
  double seed = 0;      // shapes and places the curtains
  double centreX = 0;
  double centreY = 0;
  std::vector<SkyLightRing> rings;  // at most three are drawn
};

class SkyLightPass {
 public:
  static constexpr int kRings = 3;

  static std::unique_ptr<SkyLightPass> create(ShaderPassHost& host, std::string& error);

  // Draws into a surface made from `maker`'s backend. False when there is no light to draw or
  // the GPU failed (then `error` says why).
  bool render(Canvas& maker, const SkyLightInputs& inputs, std::string& error);
  Surface& image() { return *target_.get(); }

 private:
  SkyLightPass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program);

  ShaderPassHost& host_;
  std::unique_ptr<ShaderProgram> program_;
  PassSurface target_;
};

}  // namespace podem
