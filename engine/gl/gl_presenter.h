// GlPresenter: presents frames through the current OpenGL ES 3.0 context, into the framebuffer that
// was bound when it was made (the window's). A frame is either a texture already on the GPU (the GL
// canvas's own surface, drawn as it is) or a CPU frame uploaded to one texture of the presenter's
// (kept while its size holds; the bytes go up as they are and are swizzled in the shader, since ES
// has no BGRA upload in its core). Either is drawn into the letterbox rectangle with linear
// filtering, over a drawable cleared to black. Swapping is the window's business and is handed in.
// Used by the desktop host's frame backend; tests run it under EGL without a window.
#pragma once

#include <GLES3/gl3.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/gl/gl_program.h"
#include "engine/presenter.h"

namespace podem {

class GlPresenter : public Presenter {
 public:
  // Needs a current context; throws std::runtime_error when the shader program cannot be built.
  explicit GlPresenter(std::function<void()> swapBuffers);
  ~GlPresenter() override;
  GlPresenter(const GlPresenter&) = delete;
  GlPresenter& operator=(const GlPresenter&) = delete;

  void present(const FrameImage& frame, const PresentTarget& target) override;
  // Draws an RGBA texture (premultiplied, the picture's top row first) without reading it back.
  void presentTexture(GLuint texture, const PresentTarget& target);
  CapturedFrame capture() override;
  void flip() override;

  // The GPU's name: the renderer string of the context, or "unknown".
  static std::string rendererName();

 private:
  // Clears the window to black; false when there is no letterbox rectangle to draw into.
  bool begin(const PresentTarget& target);
  void draw(GLuint texture, bool bgra, const PresentTarget& target);
  void upload(const FrameImage& frame);

  std::function<void()> swapBuffers_;
  std::unique_ptr<GlProgram> program_;
  GLint windowFramebuffer_ = 0;
  GLuint texture_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
};

}  // namespace podem
