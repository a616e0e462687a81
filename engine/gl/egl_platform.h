// EglPlatform: the EGL steps every OpenGL ES 3.0 context of the game takes, whatever it draws into:
// an initialised display of a given platform (through eglGetPlatformDisplayEXT) and an ES 3.0
// context for a chosen config. Used by EglHeadlessContext (surfaceless, for tools and tests) and
// EglWindowContext (the game window on X11).
#pragma once

#include <EGL/egl.h>

namespace podem {

class EglPlatform {
 public:
  // The platform's display for `nativeDisplay`, initialised; EGL_NO_DISPLAY when there is none.
  static EGLDisplay display(EGLenum platform, void* nativeDisplay);
  // An OpenGL ES 3.0 context for `config`; EGL_NO_CONTEXT when the driver refuses one.
  static EGLContext es3Context(EGLDisplay display, EGLConfig config);
};

}  // namespace podem
