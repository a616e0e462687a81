// Icon containers: the Windows .ico and the macOS .icns file, each a small header and directory
// around PNG images of several sizes. The icon set writes them from its rendered PNGs.
#pragma once

#include <cstdint>
#include <vector>

namespace podem::assetgen {

struct SizedPng {
  int size;  // pixels per side
  std::vector<std::uint8_t> png;
};

// ICO: sizes up to 256.
std::vector<std::uint8_t> icoBytes(const std::vector<SizedPng>& images);
// ICNS: each image under the type codes that take its pixel size (16 … 1024).
std::vector<std::uint8_t> icnsBytes(const std::vector<SizedPng>& images);

}  // namespace podem::assetgen
