// ShaderPasses: the renderer's five shader passes, each made on first need on the GPU facility
// it was given and kept for the renderer's life. Without a facility (the CPU canvas) or with the
// launch flag nogl nothing is ever made, and the callers keep their 2D forms. A pass that cannot
// be made is not tried again; that failure, and the first failure of each pass while drawing, is
// told once on standard error. The first pass made while the frame timer runs takes the GPU
// probe note and gives the timer the GPU's name.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/shader_pass_host.h"
#include "render/passes/collapse_pass.h"
#include "render/passes/disturbance_pass.h"
#include "render/passes/fog_pass.h"
#include "render/passes/ring_pass.h"
#include "render/passes/sky_light_pass.h"
#include "render/shared/frame_timer.h"

namespace podem {

class ShaderPasses {
 public:
  ShaderPasses(bool disabled, FrameTimer& timer) : disabled_(disabled), timer_(timer) {}

  // The facility the passes are made on; nullptr (the default) leaves every pass unmade.
  // A new host (or none) drops every pass made on the old one: they hold its programs and surfaces.
  void setHost(ShaderPassHost* host);
  bool available() const { return host_ != nullptr && !disabled_; }
  FrameTimer& timer() { return timer_; }

  // Each pass, made on first call; nullptr when passes are unavailable or it cannot be made.
  // `frame` is the surface being drawn (the probe measures at its size).
  DisturbancePass* disturbance(Surface& frame) { return obtain(disturbance_, "disturbance", frame); }
  FogPass* fog(Surface& frame) { return obtain(fog_, "fog", frame); }
  SkyLightPass* skyLight(Surface& frame) { return obtain(skyLight_, "sky-light", frame); }
  CollapsePass* collapse(Surface& frame) { return obtain(collapse_, "collapse", frame); }
  RingPass* rings(Surface& frame) { return obtain(rings_, "ring", frame); }

  // Tells once per pass that it failed while drawing; the frame keeps its 2D picture.
  void reportFailure(const std::string& pass, const std::string& error);

 private:
  template <class Pass>
  struct Slot {
    std::unique_ptr<Pass> pass;
    bool tried = false;
  };

  template <class Pass>
  Pass* obtain(Slot<Pass>& slot, const char* name, Surface& frame) {
    if (!slot.tried && available()) {
      slot.tried = true;
      std::string error;
      slot.pass = Pass::create(*host_, error);
      if (slot.pass) {
        made(frame);
      } else {
        tell(std::string("the ") + name + " pass cannot be made: " + error);
      }
    }
    return slot.pass.get();
  }
  void made(Surface& frame);
  static void tell(const std::string& line);

  bool disabled_;
  FrameTimer& timer_;
  ShaderPassHost* host_ = nullptr;
  bool probed_ = false;
  std::set<std::string> failed_;
  Slot<DisturbancePass> disturbance_;
  Slot<FogPass> fog_;
  Slot<SkyLightPass> skyLight_;
  Slot<CollapsePass> collapse_;
  Slot<RingPass> rings_;
};

}  // namespace podem
