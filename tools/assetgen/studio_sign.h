// StudioSign: the studio's sign "brand/mossgate.webp" shown top right of the title menu — an emblem
// (a gate grown with moss inside an orbit, the craft on its ring) beside the wordmark, light on a
// transparent ground so it reads on the menu's dark backdrop, 720 × 146 pixels, lossless WebP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace podem {
class Canvas;
}

namespace podem::assetgen {

class StudioSign {
 public:
  static constexpr const char* kFile = "brand/mossgate.webp";
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 146;

  static void draw(Canvas& canvas);
  // Throws on a write or encoding failure.
  static void write(const std::filesystem::path& root);

 private:
  static void drawEmblem(Canvas& canvas, double cx, double cy, double radius);
};

// Lossless WebP bytes of straight (not premultiplied) RGBA rows.
std::vector<std::uint8_t> webpLossless(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace podem::assetgen
