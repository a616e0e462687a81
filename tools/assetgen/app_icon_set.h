// AppIconSet: every icon file of the game under "icons/" — the three window PNGs (32, 128 and the
// double-density 128), the .ico and .icns containers, the hicolor theme sizes 16 … 512 and the
// scalable SVG — each size drawn afresh by AppIcon rather than scaled.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace podem::assetgen {

class AppIconSet {
 public:
  static constexpr const char* kFolder = "icons";

  // Relative paths of every file write() makes.
  static std::vector<std::string> files();
  // Writes them under `root`; returns a note for the log. Throws on a write failure.
  static std::string write(const std::filesystem::path& root);
};

}  // namespace podem::assetgen
