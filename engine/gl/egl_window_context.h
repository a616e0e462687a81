// EglWindowContext: an OpenGL ES 3.0 context drawing into an existing X11 window through EGL, on an
// X connection of its own (so it can be made on a worker thread while the window's owner keeps
// using its connection). The config matches the window's visual; the swap interval is 1 when the
// driver allows it. Made current on the thread that creates it; release() lets another thread
// take it with makeCurrent(), one thread at a time. The desktop host uses it to move a window
// that starts with software presenting over to GL. create() returns nothing, with the reason,
// when the platform cannot make one.
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>

struct _XDisplay;

namespace podem {

class EglWindowContext {
 public:
  // `displayName` is the X display the window lives on; `window` its X id.
  static std::unique_ptr<EglWindowContext> create(const std::string& displayName, unsigned long window,
                                                  std::string& reason);
  ~EglWindowContext();
  EglWindowContext(const EglWindowContext&) = delete;
  EglWindowContext& operator=(const EglWindowContext&) = delete;

  bool makeCurrent();
  void release();
  void swap();
  bool vsync() const { return vsync_; }

 private:
  EglWindowContext(_XDisplay* connection, EGLDisplay display);
  bool attach(unsigned long window, std::string& reason);

  _XDisplay* connection_;
  EGLDisplay display_;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
  bool vsync_ = false;
};

}  // namespace podem
