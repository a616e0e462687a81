// GpuProbe: the one-time timing note the frame timer shows with the perf flag — how long the GPU
// facility takes to make surfaces of the frame's size and half of it readable by a pass ("up
// live", "copy", "half"), to draw the frame into a copy ("blit"), and both ("fresh", "fresh4").
// With the GL canvas a surface is made readable by drawing what it has queued; nothing crosses
// to the CPU.
#pragma once

#include <string>

#include "engine/shader_pass_host.h"

namespace podem {

class GpuProbe {
 public:
  // "up live <ms> copy <ms> half <ms> blit <ms>" and "   fresh <ms> fresh4 <ms>" on a second
  // line; empty when anything fails.
  static std::string note(ShaderPassHost& host, Surface& frame);
};

}  // namespace podem
