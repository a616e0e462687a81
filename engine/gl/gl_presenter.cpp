/*
 * Draws a picture into the window's framebuffer and can read the result back. Both ways of
 * presenting go through begin, which clears the window and records the drawable's size, and end in
 * draw; a CPU frame passes through upload in between. capture relies on the size begin recorded,
 * and belongs before flip, since a swap may leave the back buffer's contents undefined.
 */
#include "engine/gl/gl_presenter.h"

#include <utility>
#include <vector>

namespace podem {

namespace {

// A quad from the vertex index alone: no buffers to keep.
constexpr const char* kVertexShader = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An uploaded frame's bytes are B, G, R, A, a canvas texture's R, G, B, A (both premultiplied);
// over black that is just the colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uFrame;
uniform bool uBgra;
out vec4 outColor;
void main() {
  vec4 texel = texture(uFrame, vUv);
  outColor = vec4(uBgra ? texel.bgr : texel.rgb, 1.0);
}
)";

}  // namespace

GlPresenter::GlPresenter(std::function<void()> swapBuffers)
    : swapBuffers_(std::move(swapBuffers)),
      program_(std::make_unique<GlProgram>("presenter", kVertexShader, kFragmentShader)) {
  // The default minifying filter expects mipmaps, and without them the texture would sample as
  // incomplete, so both filters are set.
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The program keeps its uniform values, so the sampler's unit is set just once, with the program
  // in use.
  glUseProgram(program_->id());
  glUniform1i(program_->uniform("uFrame"), 0);
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFramebuffer_);
}

GlPresenter::~GlPresenter() {
  glDeleteTextures(1, &texture_);
}

// begin runs before the empty check, so an empty frame still leaves a black window.
void GlPresenter::present(const FrameImage& frame, const PresentTarget& target) {
  if (!begin(target) || frame.empty()) return;
  upload(frame);
  draw(texture_, true, target);
}

void GlPresenter::presentTexture(GLuint texture, const PresentTarget& target) {
  if (begin(target)) draw(texture, false, target);
}

// Whatever else drew in this context (the GL canvas) may have left its own framebuffer, program,
// blending, scissor, vertex array or sampler bound: all of it is set here.
bool GlPresenter::begin(const PresentTarget& target) {
  drawableWidth_ = target.drawableWidth;
  drawableHeight_ = target.drawableHeight;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_DEPTH_TEST);
  // The colour mask and the scissor limit glClear too, so both are reset before it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  return target.width > 0 && target.height > 0;
}

// In a drawable 1000 high, a rectangle with top 100 and height 600 starts at GL row 300.
void GlPresenter::draw(GLuint texture, bool bgra, const PresentTarget& target) {
  // GL counts rows from the bottom.
  glViewport(target.left, drawableHeight_ - target.top - target.height, target.width, target.height);
  glUseProgram(program_->id());
  glUniform1i(program_->uniform("uBgra"), bgra ? 1 : 0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, 0);
  // Indices 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), in strip order. The bottom
  // corners sample v = 1, the picture's last row.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlPresenter::upload(const FrameImage& frame) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL wants the row length in pixels: a stride of 4096 bytes is 1024, which skips any padding
  // after frame.width.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.stride / 4);
  if (frame.width != textureWidth_ || frame.height != textureHeight_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 frame.pixels);
    textureWidth_ = frame.width;
    textureHeight_ = frame.height;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    frame.pixels);
  }
  // This setting outlives the call and would skew later uploads, such as those in GlResources,
  // which set only the alignment.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Before the first present the recorded size is 0 x 0 and the capture is empty.
CapturedFrame GlPresenter::capture() {
  CapturedFrame captured;
  captured.width = drawableWidth_;
  captured.height = drawableHeight_;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(drawableWidth_) * drawableHeight_ * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  captured.pixels.resize(static_cast<std::size_t>(drawableWidth_) * drawableHeight_);
  // GL returns the bottom row first, so with a height of 3, output row 0 comes from row 2 of the
  // buffer.
  for (int y = 0; y < drawableHeight_; ++y) {
    const std::uint8_t* row =
        rgba.data() + static_cast<std::size_t>(drawableHeight_ - 1 - y) * drawableWidth_ * 4;
    for (int x = 0; x < drawableWidth_; ++x) {
      const std::uint8_t* p = row + x * 4;
      // Packed as 0xAARRGGBB with full alpha: bytes 12, 34, 56 (hex) become 0xFF123456.
      captured.pixels[static_cast<std::size_t>(y) * drawableWidth_ + x] =
          0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
  return captured;
}

void GlPresenter::flip() {
  if (swapBuffers_) swapBuffers_();
}

std::string GlPresenter::rendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name && *name ? name : "unknown";
}

}  // namespace podem
