// GlSurface: a Surface whose pixels live in an OpenGL ES 3.0 texture (RGBA8, premultiplied, the
// picture's top row first — the cairo frame's layout) with a framebuffer to draw into, and its
// GlCanvas. The main surface of the GPU drawing path and the kind of every offscreen surface a
// GlCanvas creates. A presenter or shader pass samples texture() after finish(); nothing is read
// back. Everything runs on the thread whose context is current.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <optional>

#include "engine/gl/coverage_bands.h"
#include "engine/surface.h"

namespace podem {

class GlCanvas;
class GlResources;

class GlSurface final : public Surface {
 public:
  // A surface with resources of its own. Needs a current OpenGL ES 3.0 context; throws
  // std::runtime_error when the context cannot be used or the size is beyond the driver's limit.
  GlSurface(int width, int height);
  // A surface sharing another's resources (an offscreen surface of the same canvas family).
  GlSurface(std::shared_ptr<GlResources> resources, int width, int height);
  ~GlSurface() override;
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  // Sizes beyond the driver's texture limit are held to it.
  void setSize(int width, int height) override;
  Canvas& canvas() override;
  PixelBlock readPixels(int x, int y, int width, int height) override;

  // Has the GPU draw everything queued, so the texture holds the picture so far.
  void finish();
  GLuint texture() const { return texture_; }
  GLuint framebuffer() const { return framebuffer_; }
  const std::shared_ptr<GlResources>& resources() const { return resources_; }
  GlCanvas& glCanvas() { return *canvas_; }
  // Where pixels may be other than transparent: the whole surface, unless whoever last drew it
  // cleared it first and said where it drew (a shader pass's triangles). Drawing the surface
  // elsewhere leaves the rest out.
  PixelBox content() const;
  void setContent(const PixelBox& box) { content_ = box; }
  void forgetContent() { content_.reset(); }

 private:
  void allocate(int width, int height);
  void release();

  std::shared_ptr<GlResources> resources_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::optional<PixelBox> content_;
  std::unique_ptr<GlCanvas> canvas_;
};

}  // namespace podem
