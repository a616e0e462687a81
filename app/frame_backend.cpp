/*
 * Draws each frame on one of two canvases and hands the result to the presenter. The cairo surface
 * exists throughout, while the GL surface is optional: whether gl_ is set decides which canvas is
 * drawn on, how a resize is done and what present() shows. GL failures caught here end in
 * fallBack(), which drops gl_ but keeps the presenter, so cairo frames still reach the window. A
 * frame goes through beginRender(), render(), present() and flip(), with resize() called
 * beforehand to give the surfaces their size.
 */
#include "app/frame_backend.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "engine/gl/gl_program.h"
#include "engine/gl/gl_resources.h"

namespace podem {
namespace {

void roundJoinsAndCaps(Canvas& canvas) {
  canvas.setLineJoin(LineJoin::Round);
  canvas.setLineCap(LineCap::Round);
}

// Programs that a test may ask to fail: one does not compile, the other compiles and does not link
// (the stages disagree on the type of what they pass on).
constexpr const char* kVertexPassingVec2 =
    "#version 300 es\nout vec2 vPass;\nvoid main() { vPass = vec2(0.0); "
    "gl_Position = vec4(0.0); }\n";
constexpr const char* kFragmentTakingVec4 =
    "#version 300 es\nprecision mediump float;\nin vec4 vPass;\n"
    "out vec4 outColor;\nvoid main() { outColor = vPass; }\n";
constexpr const char* kFragmentNotCompiling =
    "#version 300 es\nprecision mediump float;\nout vec4 outColor;\n"
    "void main() { outColor = undeclared; }\n";

// The picture's pixels as premultiplied RGBA bytes, rows top to bottom (a GL canvas texture's layout).
std::vector<std::uint8_t> premultipliedRgba(Surface& picture) {
  PixelBlock block = picture.readPixels(0, 0, picture.width(), picture.height());
  for (std::size_t i = 0; i < block.rgba.size(); i += 4) {
    // Rounds to nearest: a channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha
    // itself stays as it is.
    const unsigned alpha = block.rgba[i + 3];
    for (std::size_t c = i; c < i + 3; ++c)
      block.rgba[c] = static_cast<std::uint8_t>((block.rgba[c] * alpha + 127) / 255);
  }
  return std::move(block.rgba);
}

// A driver's message (a compile log, say) on one line, its runs of blanks and line breaks made one blank.
std::string oneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!blank) {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      // Only the first blank of a run is kept, and none at the start, so at most one trailing
      // blank is left to remove.
      line += ' ';
    }
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

// The cairo surface is a 1x1 placeholder until sizeCairo() gives it the real size.
FrameBackend::FrameBackend(std::ostream& errors, GlFaults faults)
    : errors_(errors), faults_(faults), cairo_(1, 1) {}

FrameBackend::~FrameBackend() {
  stopPresenting();
}

void FrameBackend::presentWithGl(std::unique_ptr<GlPresenter> presenter, bool glCanvas) {
  // A second, non-owning pointer to the same presenter, kept because presentTexture() is called on
  // the GL type. It must be replaced or cleared whenever presenter_ is.
  glPresenter_ = presenter.get();
  presenter_ = std::move(presenter);
  if (!glCanvas) return;
  try {
    // Before the first resize both sizes are 0, so a 1x1 surface is made instead.
    gl_ = std::make_unique<GlSurface>(std::max(1, width_), std::max(1, height_));
    gpuName_ = GlPresenter::rendererName();
  } catch (const std::exception& error) {
    fallBack(error.what());
  }
}

void FrameBackend::switchToGl(std::unique_ptr<GlPresenter> presenter, std::unique_ptr<GlSurface> surface) {
  glPresenter_ = presenter.get();
  presenter_ = std::move(presenter);
  gl_ = std::move(surface);
  gpuName_ = GlPresenter::rendererName();
  resizeGl();
  // When resizeGl() fell back, gl_ is already empty and fallBack() has told the listener, so it is
  // not told twice.
  if (gl_ && changeListener_) changeListener_();
}

void FrameBackend::presentWithoutGl(std::unique_ptr<Presenter> presenter) {
  glPresenter_ = nullptr;
  presenter_ = std::move(presenter);
}

void FrameBackend::stopPresenting() {
  // The picture copy and the canvas surface go before the presenter, and all of them while the
  // context still exists. A second call, such as the destructor's, finds nothing left to release.
  picture_.reset();
  pictureSource_ = nullptr;
  gl_.reset();
  glPresenter_ = nullptr;
  presenter_.reset();
}

void FrameBackend::resize(int width, int height) {
  width_ = width;
  height_ = height;
  if (gl_) {
    resizeGl();
  } else {
    sizeCairo();
  }
}

void FrameBackend::resizeGl() {
  const int limit = textureLimit();
  // Either side alone can exceed the limit: with a limit of 4096, 5000x100 falls back while
  // 4096x4096 still fits.
  if (width_ > limit || height_ > limit) {
    fallBack("a " + std::to_string(width_) + "x" + std::to_string(height_) +
             " surface is larger than the GL texture limit of " + std::to_string(limit));
    return;
  }
  try {
    gl_->setSize(width_, height_);
    roundJoinsAndCaps(gl_->canvas());
  } catch (const std::exception& error) {
    fallBack(error.what());
  }
}

void FrameBackend::sizeCairo() {
  cairo_.setSize(width_, height_);
  roundJoinsAndCaps(cairo_.canvas());
}

int FrameBackend::textureLimit() const {
  // An injected limit can only lower the driver's own; without one, INT_MAX leaves the driver's
  // value in force.
  return std::min(gl_->resources()->maxTextureSize(), faults_.textureLimit.value_or(INT_MAX));
}

void FrameBackend::beginRender() {
  canvas().setImageSmoothingEnabled(false);
}

Canvas& FrameBackend::canvas() {
  return gl_ ? gl_->canvas() : cairo_.canvas();
}

void FrameBackend::render(const std::function<void()>& draw) {
  if (gl_) {
    // Counted before drawing, so the first GL frame is number 1 when injectFaults() compares.
    ++glFrames_;
    try {
      // Errors left by earlier GL calls are discarded, otherwise the check after drawing would
      // blame this frame and give up the canvas.
      while (glGetError() != GL_NO_ERROR) {
      }
      draw();
      gl_->finish();
      // Faults come after the canvas has finished but before the error check, so a refused upload
      // is reported like a real one.
      injectFaults();
      throwOnGlError("drawing a frame");
      return;
    } catch (const std::exception& error) {
      fallBack(error.what());
      // The earlier beginRender() turned smoothing off on the GL canvas only; the cairo canvas
      // needs it before draw() runs a second time below.
      beginRender();
    }
  }
  draw();
}

void FrameBackend::injectFaults() {
  // A shader that fails to build is expected to throw out of here into render()'s handler, whereas
  // the bad upload below only raises a GL error flag.
  if (faults_.compileAtFrame == glFrames_)
    GlProgram("a test's program", kVertexPassingVec2, kFragmentNotCompiling);
  if (faults_.linkAtFrame == glFrames_)
    GlProgram("a test's program", kVertexPassingVec2, kFragmentTakingVec4);
  if (faults_.uploadAtFrame == glFrames_) {
    // One texel just beyond the surface's right edge: the driver refuses it.
    const std::uint32_t texel = 0;
    glBindTexture(GL_TEXTURE_2D, gl_->texture());
    // On a surface 620 wide the valid columns are 0 to 619, so writing at x = 620 is out of range.
    glTexSubImage2D(GL_TEXTURE_2D, 0, std::max(1, gl_->width()), 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
  }
}

void FrameBackend::throwOnGlError(const char* doing) const {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  char text[96];
  std::snprintf(text, sizeof text, "GL error 0x%04X while %s", error, doing);
  throw std::runtime_error(text);
}

void FrameBackend::fallBack(const std::string& reason) {
  errors_ << "podem: the GL canvas failed (" << oneLine(reason) << "); drawing with cairo from now on"
          << std::endl;
  // The picture copy was made with this canvas's resources, so it goes along with it. The cairo
  // surface is sized before the listener runs, so whatever the listener rebuilds finds a usable
  // canvas.
  picture_.reset();
  pictureSource_ = nullptr;
  gl_.reset();
  gpuName_.clear();
  sizeCairo();
  if (changeListener_) changeListener_();
}

void FrameBackend::present(const PresentTarget& target) {
  if (gl_) {
    glPresenter_->presentTexture(gl_->texture(), target);
  } else if (presenter_) {
    // Also reached with a GL presenter, when the game draws with cairo from the start or after a
    // fallback.
    presenter_->present(FrameImage{cairo_.width(), cairo_.height(), cairo_.stride(), cairo_.pixels()},
                        target);
  }
}

void FrameBackend::presentBlack() {
  if (!presenter_) return;
  presenter_->present(FrameImage{}, PresentTarget{});
  presenter_->flip();
}

CapturedFrame FrameBackend::capture() {
  return presenter_ ? presenter_->capture() : CapturedFrame{};
}

void FrameBackend::flip() {
  if (presenter_) presenter_->flip();
}

std::string FrameBackend::name() const {
  return gl_ ? "gl " + gpuName_ : "cairo";
}

Surface* FrameBackend::pictureFor(Surface* picture) {
  if (!gl_ || !picture) return picture;
  if (picture == pictureSource_) return picture_.get();
  try {
    const std::vector<std::uint8_t> rgba = premultipliedRgba(*picture);
    auto copy = std::make_unique<GlSurface>(gl_->resources(), picture->width(), picture->height());
    glBindTexture(GL_TEXTURE_2D, copy->texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The rows are tightly packed; a row length left over from another upload would make GL read
    // them at the wrong offsets.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->width(), picture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
    throwOnGlError("uploading a picture");
    // Stored only after the error check, so a failed upload is never kept as the picture's copy.
    picture_ = std::move(copy);
    pictureSource_ = picture;
    return picture_.get();
  } catch (const std::exception& error) {
    fallBack(error.what());
    return picture;
  }
}

}  // namespace podem
