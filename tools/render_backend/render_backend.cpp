/*
 * Puts a cairo surface and a GL surface behind one interface, so that callers draw and save
 * pictures the same way on either. create picks the implementation and turns a failed GL setup
 * into an error text. To save, picture first finishes pending drawing and reads the pixels back,
 * then the static writePng copies one or more such blocks into a cairo image and encodes it. PNG
 * output therefore goes through cairo for GL pictures too.
 */
#include "tools/render_backend/render_backend.h"

#include <GLES3/gl3.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/cairo/bundled_fonts.h"
#include "engine/cairo/cairo_surface.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_pass_host.h"
#include "engine/gl/gl_surface.h"

namespace podem {
namespace {

class CairoBackend final : public RenderBackend {
 public:
  CairoBackend(int width, int height) : surface_(width, height) {}
  BackendKind kind() const override { return BackendKind::Cairo; }
  Surface& surface() override { return surface_; }
  ShaderPassHost* passHost() override { return nullptr; }
  void finish() override { surface_.pixels(); }

 private:
  CairoSurface surface_;
};

// Member order matters: GL objects need a context for their whole life, and host_ is built on
// surface_. Members are destroyed in reverse, so the host goes before the surface and the surface
// before the context.
class GlBackend final : public RenderBackend {
 public:
  GlBackend(std::unique_ptr<EglHeadlessContext> context, int width, int height)
      : context_(std::move(context)), surface_(width, height), host_(surface_) {}
  ~GlBackend() override = default;
  BackendKind kind() const override { return BackendKind::Gl; }
  Surface& surface() override { return surface_; }
  ShaderPassHost* passHost() override { return &host_; }
  // The surface completes its own work first; glFinish then blocks until the GL commands issued so
  // far are done.
  void finish() override {
    surface_.finish();
    glFinish();
  }

 private:
  std::unique_ptr<EglHeadlessContext> context_;  // made first, gone last
  GlSurface surface_;
  GlPassHost host_;
};

// Scales a channel by alpha and rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 =
// 100. Alpha 255 leaves the channel unchanged and alpha 0 gives 0.
std::uint32_t premultiply(std::uint32_t channel, std::uint32_t alpha) {
  return (channel * alpha + 127) / 255;
}

}  // namespace

std::optional<BackendKind> RenderBackend::parse(std::string_view name) {
  if (name == "cairo") return BackendKind::Cairo;
  if (name == "gl") return BackendKind::Gl;
  return std::nullopt;
}

const char* RenderBackend::nameOf(BackendKind kind) {
  return kind == BackendKind::Gl ? "gl" : "cairo";
}

std::unique_ptr<RenderBackend> RenderBackend::create(BackendKind kind, int width, int height,
                                                     std::string& error) {
  BundledFonts::ensureRegistered();
  if (kind == BackendKind::Cairo) return std::make_unique<CairoBackend>(width, height);
  // The context's 16 by 16 size is independent of the picture, whose size goes to GlSurface.
  auto context = EglHeadlessContext::create(16, 16, error);
  if (!context) return nullptr;
  try {
    return std::make_unique<GlBackend>(std::move(context), width, height);
  } catch (const std::runtime_error& failure) {
    // Callers see one kind of failure, a null result with a reason, whether the context or the
    // surface setup failed.
    error = failure.what();
    return nullptr;
  }
}

PixelBlock RenderBackend::picture() {
  finish();
  Surface& s = surface();
  return s.readPixels(0, 0, s.width(), s.height());
}

bool RenderBackend::writePng(const std::string& path) {
  return writePng({picture()}, path);
}

bool RenderBackend::writePng(const std::vector<PixelBlock>& pictures, const std::string& path) {
  constexpr int kGap = 8;
  int width = 0, height = 0;
  for (const PixelBlock& block : pictures) {
    // The gap is added only between pictures: two of width 620 need 620 + 8 + 620 = 1248. Shorter
    // pictures sit at the top, and uncovered pixels stay transparent because cairo clears new
    // images.
    width += (width > 0 ? kGap : 0) + block.width;
    height = std::max(height, block.height);
  }
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, so
  // that it does not use stale contents.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  int left = 0;
  for (const PixelBlock& block : pictures) {
    for (int y = 0; y < block.height; ++y) {
      // The stride is in bytes and may include padding, so it is applied before the cast, while
      // left counts whole pixels and is added after it.
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride) + left;
      for (int x = 0; x < block.width; ++x) {
        const auto p = block.at(x, y);
        // ARGB32 keeps alpha in the top byte, then red, green and blue, with colours already
        // multiplied by alpha; the block's channels are not, so they are converted here.
        row[x] = (std::uint32_t{p[3]} << 24) | (premultiply(p[0], p[3]) << 16) |
                 (premultiply(p[1], p[3]) << 8) | premultiply(p[2], p[3]);
      }
    }
    left += block.width + kGap;
  }
  cairo_surface_mark_dirty(image);
  const bool written = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return written;
}

}  // namespace podem
