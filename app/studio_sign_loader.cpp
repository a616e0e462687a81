/*
 * Turns a WebP file into a cairo surface in two stages. A worker launched by start() waits at the
 * startup gate, then reads and decodes the file; it captures only the path and touches no member
 * of the loader. poll() collects the result through the future and builds the surface on the
 * calling thread.
 */
#include "app/studio_sign_loader.h"

#include <webp/decode.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/startup_gate.h"

namespace podem {
namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adding 127 before the division rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) /
// 255 = 100.
std::uint32_t premultiplied(const std::uint8_t* bgra) {
  const std::uint32_t a = bgra[3];
  const auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
  return a << 24 | scale(bgra[2]) << 16 | scale(bgra[1]) << 8 | scale(bgra[0]);
}

}  // namespace

std::optional<DecodedImage> decodeWebp(const std::vector<std::uint8_t>& bytes) {
  int width = 0;
  int height = 0;
  // A file that could not be opened arrives here as an empty vector and ends as no picture.
  if (bytes.empty() || !WebPGetInfo(bytes.data(), bytes.size(), &width, &height)) return std::nullopt;
  std::uint8_t* decoded = WebPDecodeBGRA(bytes.data(), bytes.size(), &width, &height);
  if (!decoded) return std::nullopt;
  DecodedImage image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    image.pixels.push_back(premultiplied(decoded + 4 * i));
  }
  WebPFree(decoded);
  return image;
}

void StudioSignLoader::start(const std::filesystem::path& assetDir) {
  // The sign appears a few frames in: decoding it waits until the first frame is on screen.
  pending_ = std::async(std::launch::async, [path = assetDir / kPath] {
    StartupGate::wait();
    return decodeWebp(readFile(path));
  });
}

Surface* StudioSignLoader::poll() {
  // get() leaves the future invalid, so the surface is built at most once per start() and later
  // calls just return sign_.
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    if (const auto image = pending_.get()) {
      sign_ = std::make_unique<CairoSurface>(image->width, image->height);
      cairo_surface_t* surface = sign_->cairoSurface();
      cairo_surface_flush(surface);
      unsigned char* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      // Rows are copied one at a time because cairo chooses its own stride, while the decoded
      // pixels are packed without gaps.
      for (int y = 0; y < image->height; ++y) {
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    image->pixels.data() + static_cast<std::size_t>(y) * image->width,
                    static_cast<std::size_t>(image->width) * 4);
      }
      cairo_surface_mark_dirty(surface);
    }
  }
  return sign_.get();
}

// Also true when a result is ready but not yet collected, so the sign may still need one more
// poll() to appear.
bool StudioSignLoader::settled() const {
  return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace podem
