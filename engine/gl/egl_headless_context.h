// EglHeadlessContext: an OpenGL ES 3.0 context without a window (EGL's surfaceless platform on
// Mesa), drawing into a framebuffer of its own of a given size. Tests, benchmarks and tools use it
// to run GL code where there is no display. create() returns nothing, with the reason, when the
// platform offers no such context.
#pragma once

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <memory>
#include <string>

namespace podem {

class EglHeadlessContext {
 public:
  static std::unique_ptr<EglHeadlessContext> create(int width, int height, std::string& reason);
  ~EglHeadlessContext();
  EglHeadlessContext(const EglHeadlessContext&) = delete;
  EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  EglHeadlessContext(EGLDisplay display, EGLContext context, int width, int height);
  bool attachFramebuffer();

  EGLDisplay display_;
  EGLContext context_;
  int width_;
  int height_;
  GLuint colour_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace podem
