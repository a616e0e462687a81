// GlFaults: failures of the GPU drawing path that a test asks for, so that the fallback to the
// cairo canvas can be seen end to end in the real game. They come from the environment variable
// PODEM_GL_FAULT, a comma list of: "context" (the GL context is refused), "compile@N" and "link@N"
// (while frame N is drawn, a program that does not compile, or does not link, is built), "upload@N" (while
// frame N is drawn, a texture upload fails) and "limit=N" (the driver's texture limit is taken as N pixels).
// Frames are those drawn with the GL canvas, counted from 1; "@N" may be left out for frame 1. Anything
// else is ignored. Normal play sets none.
// Read once by the desktop host, acted on by it (context) and by FrameBackend (the rest).
#pragma once

#include <optional>
#include <string_view>

namespace podem {

struct GlFaults {
  static constexpr const char* kVariable = "PODEM_GL_FAULT";

  bool refuseContext = false;
  std::optional<long> compileAtFrame;
  std::optional<long> linkAtFrame;
  std::optional<long> uploadAtFrame;
  std::optional<int> textureLimit;

  static GlFaults parse(std::string_view text);
  static GlFaults fromEnvironment();
};

}  // namespace podem
