/*
 * Drops the made passes when the host changes, takes the probe once while the timer runs, and
 * words the lines told on standard error.
 */
#include "render/passes/shader_passes.h"

#include <iostream>

#include "render/passes/gpu_probe.h"

namespace podem {

void ShaderPasses::setHost(ShaderPassHost* host) {
  // Setting the same host again keeps the passes; a different one also clears their tried marks,
  // so creation is attempted afresh.
  if (host == host_) return;
  disturbance_ = {};
  fog_ = {};
  skyLight_ = {};
  collapse_ = {};
  rings_ = {};
  host_ = host;
}

void ShaderPasses::reportFailure(const std::string& pass, const std::string& error) {
  if (failed_.insert(pass).second) tell("the " + pass + " pass failed: " + error);
}

void ShaderPasses::made(Surface& frame) {
  timer_.setRendererName(host_->rendererName());
  if (probed_ || !timer_.enabled()) return;
  probed_ = true;
  timer_.setProbeNote(GpuProbe::note(*host_, frame));
  timer_.skipFrame();
}

void ShaderPasses::tell(const std::string& line) {
  std::cerr << "podem: " << line << "; the 2D picture stands\n";
}

}  // namespace podem
