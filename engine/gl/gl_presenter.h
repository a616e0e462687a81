// GlPresenter: presents frames through the current OpenGL ES 3.0 context. Each frame is uploaded
// to one texture (kept while its size holds) and drawn into the letterbox rectangle with linear
// filtering, over a drawable cleared to black. The frame's bytes are uploaded as they are and
// swizzled in the shader, since ES has no BGRA upload in its core. Swapping is the window's
// business and is handed in. Used by the desktop host; tests run it under EGL without a window.
#pragma once

#include <GLES3/gl3.h>

#include <functional>
#include <memory>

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
  CapturedFrame capture() override;
  void flip() override;

 private:
  void upload(const FrameImage& frame);

  std::function<void()> swapBuffers_;
  std::unique_ptr<GlProgram> program_;
  GLuint texture_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
};

}  // namespace podem
