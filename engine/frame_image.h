// FrameImage: one finished frame handed to a presenter, as a view of 32-bit pixels in the native
// byte order of 0xAARRGGBB words with premultiplied alpha (a cairo ARGB32 image surface), rows
// top to bottom, `stride` bytes apart. CapturedFrame owns a copy in the same layout, for
// screenshots of what was actually presented.
#pragma once

#include <cstdint>
#include <vector>

namespace podem {

struct FrameImage {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row
  const std::uint8_t* pixels = nullptr;

  bool empty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
};

struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height words, 0xAARRGGBB, opaque
};

}  // namespace podem
