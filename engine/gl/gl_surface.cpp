/*
 * Pairs a texture with a framebuffer that draws into it, keeps both in step with the surface's
 * size, and hands pixels back with straight alpha. Construction and resizing both go through
 * allocate(), which leaves a cleared target or releases what it made and throws. Drawing waits in
 * the canvas's queue, so the texture is up to date only after finish(); readPixels() calls that
 * itself.
 */
#include "engine/gl/gl_surface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/gl/gl_canvas.h"
#include "engine/gl/gl_resources.h"

namespace podem {
namespace {

// Divides with rounding to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha
// must not be zero, and a channel above its alpha is held to 255.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

GlSurface::GlSurface(int width, int height) : GlSurface(std::make_shared<GlResources>(), width, height) {}

GlSurface::GlSurface(std::shared_ptr<GlResources> resources, int width, int height)
    : resources_(std::move(resources)) {
  const int limit = resources_->maxTextureSize();
  if (width > limit || height > limit)
    throw std::runtime_error("GL canvas: a " + std::to_string(width) + "x" + std::to_string(height) +
                             " surface exceeds the texture limit of " + std::to_string(limit));
  allocate(width, height);
  canvas_ = std::make_unique<GlCanvas>(*this);
}

GlSurface::~GlSurface() {
  // The canvas was built on this surface, so it goes first, while the framebuffer and texture
  // still exist.
  canvas_.reset();
  release();
}

void GlSurface::release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  framebuffer_ = 0;
  texture_ = 0;
}

void GlSurface::allocate(int width, int height) {
  const int limit = resources_->maxTextureSize();
  width_ = std::clamp(width, 0, limit);
  height_ = std::clamp(height, 0, limit);
  // A surface of zero width or height still gets a texture one pixel across, as an empty one could
  // not complete the framebuffer; width_ and height_ keep the zero.
  texture_ = GlResources::makeTexture(GL_RGBA8, std::max(1, width_), std::max(1, height_), GL_LINEAR);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (glGetError() != GL_NO_ERROR || !complete) {
    release();
    throw std::runtime_error("GL canvas: cannot allocate a " + std::to_string(width_) + "x" +
                             std::to_string(height_) + " surface");
  }
  // glClear obeys the scissor box, so one left on by earlier drawing would leave part of the new
  // texture uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

PixelBox GlSurface::content() const {
  const PixelBox whole{0, 0, width_, height_};
  if (!content_) return whole;
  return {std::clamp(content_->x0, 0, width_), std::clamp(content_->y0, 0, height_),
          std::clamp(content_->x1, 0, width_), std::clamp(content_->y1, 0, height_)};
}

void GlSurface::setSize(int width, int height) {
  canvas_->retire();
  const int limit = resources_->maxTextureSize();
  // Compares held sizes because width_ and height_ are stored held: with a limit of 4096, asking a
  // 4096-wide surface for 5000 counts as no change of width.
  if (std::clamp(width, 0, limit) == width_ && std::clamp(height, 0, limit) == height_) {
    // The same size keeps the texture (a presenter may hold on to it) and only clears it.
    canvas_->retarget();
    canvas_->clearAll();
    return;
  }
  release();
  allocate(width, height);
  canvas_->retarget();
}

Canvas& GlSurface::canvas() {
  return *canvas_;
}

void GlSurface::finish() {
  canvas_->flush();
}

PixelBlock GlSurface::readPixels(int x, int y, int width, int height) {
  const PixelRect area = PixelRect{x, y, width, height}.clippedTo(width_, height_);
  PixelBlock block{area.width, area.height, {}};
  block.rgba.resize(static_cast<std::size_t>(area.width) * area.height * 4);
  if (block.rgba.empty()) return block;
  finish();
  // Bound after finish(), so the read comes from this surface whatever the drawing left bound.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, block.rgba.data());
  for (std::size_t i = 0; i < block.rgba.size(); i += 4) {
    const std::uint32_t alpha = block.rgba[i + 3];
    for (int c = 0; c < 3; ++c) block.rgba[i + c] = alpha == 0 ? 0 : unpremultiply(block.rgba[i + c], alpha);
  }
  return block;
}

}  // namespace podem
