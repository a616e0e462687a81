// StudioSignLoader: loads the studio sign "brand/mossgate.webp" once, decoding it off the game
// thread once the first frame is on screen; the game thread polls it each frame and, once the
// picture is decoded, gets a surface to draw. A missing or damaged file simply means no sign,
// never an error.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/cairo/cairo_surface.h"

namespace podem {

// A decoded picture: premultiplied ARGB words, row by row.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Decodes WebP bytes; none for bytes that are not a WebP picture.
std::optional<DecodedImage> decodeWebp(const std::vector<std::uint8_t>& bytes);

class StudioSignLoader {
 public:
  static constexpr const char* kPath = "brand/mossgate.webp";

  // Starts decoding the sign under the asset folder.
  void start(const std::filesystem::path& assetDir);
  // The sign once it is decoded, otherwise null.
  Surface* poll();
  // Whether no load is under way: the sign is there, or there will be none.
  bool settled() const;

 private:
  std::future<std::optional<DecodedImage>> pending_;
  std::unique_ptr<CairoSurface> sign_;
};

}  // namespace podem
