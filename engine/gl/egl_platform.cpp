/*
 * Wraps two EGL steps, opening and initialising a display and creating an ES 3.0 context that
 * shares no objects; failures come back as EGL's null handles.
 */
#include "engine/gl/egl_platform.h"

#include <EGL/eglext.h>

namespace podem {

EGLDisplay EglPlatform::display(EGLenum platform, void* nativeDisplay) {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  EGLDisplay display = getPlatformDisplay(platform, nativeDisplay, nullptr);
  if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
  return display;
}

EGLContext EglPlatform::es3Context(EGLDisplay display, EGLConfig config) {
  // eglCreateContext works for the API bound on this thread, so OpenGL ES has to be bound first.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return EGL_NO_CONTEXT;
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  return eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
}

}  // namespace podem
