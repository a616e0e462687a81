/*
 * Opens an X connection and an EGL display on it, then picks a config matching the window, creates
 * the context and surface, makes them current and asks for vsync. The object owns the connection
 * and display before attach() starts, so whichever later step fails, the destructor cleans up.
 * makeCurrent() and release() act on the calling thread, and swap() presents what was drawn.
 */
#include "engine/gl/egl_window_context.h"

#include <EGL/eglext.h>

#include <vector>

#include "engine/gl/egl_platform.h"

// Xlib last: its macros (None, Status, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace podem {

namespace {

VisualID visualOf(Display* connection, Window window) {
  XWindowAttributes attributes;
  // A window that cannot be queried yields 0 instead of a visual id.
  if (!XGetWindowAttributes(connection, window, &attributes) || !attributes.visual) return 0;
  return XVisualIDFromVisual(attributes.visual);
}

// A window-capable ES 3.0 config whose native visual is the window's: a surface on any other
// would be refused (or drawn in the wrong format).
EGLConfig configFor(EGLDisplay display, VisualID visual) {
  const EGLint wanted[] = {EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_ES3_BIT,
                           EGL_SURFACE_TYPE,
                           EGL_WINDOW_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_NONE};
  EGLint count = 0;
  // The first call counts the matches and the second fetches them all: EGL's sort order does not
  // put the window's visual first, so asking for a single config could miss the right one.
  if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count < 1) return nullptr;
  std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
  eglChooseConfig(display, wanted, configs.data(), count, &count);
  for (EGLConfig config : configs) {
    EGLint id = 0;
    if (eglGetConfigAttrib(display, config, EGL_NATIVE_VISUAL_ID, &id) && static_cast<VisualID>(id) == visual)
      return config;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<EglWindowContext> EglWindowContext::create(const std::string& displayName,
                                                           unsigned long window, std::string& reason) {
  Display* connection = XOpenDisplay(displayName.c_str());
  if (!connection) {
    reason = "cannot open the X display " + displayName;
    return nullptr;
  }
  EGLDisplay display = EglPlatform::display(EGL_PLATFORM_X11_KHR, connection);
  if (display == EGL_NO_DISPLAY) {
    // No object owns the connection yet, so it is closed by hand.
    XCloseDisplay(connection);
    reason = "no EGL display for X11";
    return nullptr;
  }
  auto context = std::unique_ptr<EglWindowContext>(new EglWindowContext(connection, display));
  if (!context->attach(window, reason)) return nullptr;
  return context;
}

EglWindowContext::EglWindowContext(Display* connection, EGLDisplay display)
    : connection_(connection), display_(display) {}

bool EglWindowContext::attach(unsigned long window, std::string& reason) {
  EGLConfig config = configFor(display_, visualOf(connection_, window));
  if (!config) {
    reason = "no EGL config for the window's visual";
    return false;
  }
  context_ = EglPlatform::es3Context(display_, config);
  if (context_ == EGL_NO_CONTEXT) {
    reason = "no OpenGL ES 3.0 context on the X11 display";
    return false;
  }
  Window native = window;
  surface_ = eglCreatePlatformWindowSurface(display_, config, &native, nullptr);
  if (surface_ == EGL_NO_SURFACE) {
    reason = "no EGL surface on the window";
    return false;
  }
  if (!makeCurrent()) {
    reason = "the context cannot be made current";
    return false;
  }
  // The interval applies to the current surface, so this follows makeCurrent(); a refusal leaves
  // vsync_ false and attach() still succeeds.
  vsync_ = eglSwapInterval(display_, 1) == EGL_TRUE;
  return true;
}

EglWindowContext::~EglWindowContext() {
  // attach() may have stopped halfway, hence the two checks below. The connection closes last
  // because the EGL display was opened on it.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  eglTerminate(display_);
  XCloseDisplay(connection_);
}

bool EglWindowContext::makeCurrent() {
  return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

void EglWindowContext::release() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void EglWindowContext::swap() {
  eglSwapBuffers(display_, surface_);
}

}  // namespace podem
