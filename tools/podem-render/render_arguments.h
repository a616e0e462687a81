// RenderArguments: the command line of podem-render — the run options (taps or the
// autopilot) plus the picture options (--size, --out, --every, --out-dir, --backend, --screen).
// A bad argument is reported as one line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/run_arguments/run_arguments.h"

namespace podem {

inline constexpr const char* kPictureOptionsUsage =
    "[--size=WxH] [--out=FILE.png] [--every=N --out-dir=DIR] [--backend=cairo|gl|both] [--screen=arena|menu]";

struct RenderArguments {
  RunArguments run;
  int width = 620;
  int height = 920;
  std::string out = "frame.png";
  long long every = 0;  // 0: only the frame after the last step
  std::string outDir;
  // "cairo", "gl", or "both": the two side by side in --out, each also in its own file beside it
  // (NAME-cairo.png, NAME-gl.png).
  std::string backend = "cairo";
  std::string screen = "arena";  // "arena", or "menu": the title menu at the run's time
};

struct RenderArgumentsResult {
  std::optional<RenderArguments> arguments;
  std::string error;
};

RenderArgumentsResult parseRenderArguments(const std::vector<std::string>& args);

}  // namespace podem
