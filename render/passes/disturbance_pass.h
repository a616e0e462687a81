// DisturbancePass: the picture disturbance a saucer's signal causes — a tube of grey, snowy,
// scan-lined picture with torn rows and a rolling bar, read from a one-frame-old copy of the
// frame, with the saucer's hull and the places its searchlights point at cleared of noise. Its
// image is premultiplied and transparent wherever the effect is below 0.004, for the renderer to
// draw over the whole frame.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/shader_pass_host.h"
#include "render/passes/pass_surface.h"
#include "render/shared/frame_timer.h"

namespace podem {

struct DisturbanceBeam {
  double angle = 0;  // radians, π/2 straight down
  double spread = 0;
  double reach = 0;  // pixels
  double clears = 0;
};

// The saucer that clears the picture round itself: centre and half width in pixels, at most two
// beams.
struct DisturbanceCraft {
  double x = 0;
  double y = 0;
  double halfWidth = 0;
  std::array<std::optional<DisturbanceBeam>, 2> beams;
};

struct DisturbanceInputs {
  int width = 0;
  int height = 0;
  double time = 0;
  double presence = 0;
  double centreX = 0;
  double centreY = 0;
  double covered = 0;
  double radius = 0;
  double snow = 0;
  double scan = 0;
  double tear = 0;
  std::optional<DisturbanceCraft> craft;
};

class DisturbancePass {
 public:
  // Nothing, with the reason, when the program does not build.
  static std::unique_ptr<DisturbancePass> create(ShaderPassHost& host, std::string& error);

  // Draws the disturbance of `frame` (a copy of any size, read stretched over the whole picture).
  // False when there is nothing to draw (no presence, no pixels, an empty tube) or the GPU failed
  // (then `error` says why).
  bool render(Surface& frame, const DisturbanceInputs& inputs, FrameTimer* timer, std::string& error);
  Surface& image() { return *target_.get(); }

 private:
  DisturbancePass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program);

  ShaderPassHost& host_;
  std::unique_ptr<ShaderProgram> program_;
  PassSurface target_;
};

}  // namespace podem
