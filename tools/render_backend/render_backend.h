// RenderBackend: the drawing surface a headless tool or benchmark paints on — the cairo canvas
// (the CPU reference) or the GL canvas in an EGL surfaceless context, with the shader pass host
// the renderer's passes run on — and the picture written as PNG. podem-render, podem-showcase
// and the render benchmark choose one with --backend=gl|cairo.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/shader_pass_host.h"

namespace podem {

enum class BackendKind { Cairo, Gl };

class RenderBackend {
 public:
  // "cairo" or "gl".
  static std::optional<BackendKind> parse(std::string_view name);
  static const char* nameOf(BackendKind kind);
  // The surface of `width` × `height`, or nothing with the reason (GL: no headless context).
  static std::unique_ptr<RenderBackend> create(BackendKind kind, int width, int height, std::string& error);

  virtual ~RenderBackend() = default;
  virtual BackendKind kind() const = 0;
  virtual Surface& surface() = 0;
  Canvas& canvas() { return surface().canvas(); }
  // The GPU facility for the shader passes; nullptr on the CPU canvas.
  virtual ShaderPassHost* passHost() = 0;
  // Waits until everything drawn so far has landed in the pixels.
  virtual void finish() = 0;
  // The picture so far.
  PixelBlock picture();
  // The picture as a PNG file; false when it cannot be written.
  bool writePng(const std::string& path);
  // Pictures side by side, left to right with a gap, as one PNG file.
  static bool writePng(const std::vector<PixelBlock>& pictures, const std::string& path);
};

}  // namespace podem
