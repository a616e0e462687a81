// FogPass: the drifting fog banks over the finished picture. A density field is drawn at a
// quarter of the size (banks with clear sky between them), then the veil at full size blurs the
// one-frame-old copy of the frame where the fog is thick and pulls every tone toward the fog's
// colour. The image is premultiplied and transparent wherever the density is below 0.004.
#pragma once

#include <memory>
#include <string>

#include "engine/shader_pass_host.h"
#include "render/passes/pass_surface.h"
#include "render/shared/frame_timer.h"

namespace podem {

struct FogInputs {
  int width = 0;
  int height = 0;
  double time = 0;
  double presence = 0;
  double radius = 0;  // blur reach in pixels at full thickness
  double veil = 0;
  double broken = 0;
  double spread = 0;
  double red = 0;  // the fog's colour, 0 … 1
  double green = 0;
  double blue = 0;
};

class FogPass {
 public:
  static std::unique_ptr<FogPass> create(ShaderPassHost& host, std::string& error);

  // False when there is nothing to draw or the GPU failed (then `error` says why).
  bool render(Surface& frame, const FogInputs& inputs, FrameTimer* timer, std::string& error);
  Surface& image() { return *veil_.get(); }
  // The density field of the last render (first channel), for inspection.
  Surface* field() { return field_.get(); }

 private:
  FogPass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> field, std::unique_ptr<ShaderProgram> veil);

  ShaderPassHost& host_;
  std::unique_ptr<ShaderProgram> fieldProgram_;
  std::unique_ptr<ShaderProgram> veilProgram_;
  PassSurface field_;
  PassSurface veil_;
};

}  // namespace podem
