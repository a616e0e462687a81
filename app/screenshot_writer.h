// ScreenshotWriter: writes a captured frame (what the presenter put in the window) to a PNG file.
// Used by the desktop host for --screenshot.
#pragma once

#include <filesystem>

#include "engine/frame_image.h"

namespace podem {

class ScreenshotWriter {
 public:
  // False when the frame is empty or the file cannot be written.
  static bool writePng(const CapturedFrame& frame, const std::filesystem::path& path);
};

}  // namespace podem
