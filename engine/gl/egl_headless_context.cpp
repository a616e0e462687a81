/*
 * Brings up OpenGL ES without a window in a fixed order: display, config, context, making it
 * current, then a framebuffer with one RGBA8 colour buffer. create() undoes the early steps by
 * hand when one fails; once the object exists, its destructor does the cleanup. On success the
 * context stays current on the calling thread with the framebuffer bound, so GL calls can follow
 * at once.
 */
#include "engine/gl/egl_headless_context.h"

#include <EGL/eglext.h>

#include "engine/gl/egl_platform.h"

namespace podem {

namespace {

EGLContext es3Context(EGLDisplay display) {
  // No window or pbuffer is ever made, so any surface type will do.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                                     EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) return EGL_NO_CONTEXT;
  return EglPlatform::es3Context(display, config);
}

}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(int width, int height, std::string& reason) {
  EGLDisplay display = EglPlatform::display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
  if (display == EGL_NO_DISPLAY) {
    reason = "no surfaceless EGL display";
    return nullptr;
  }
  EGLContext context = es3Context(display);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    reason = "no OpenGL ES 3.0 context on the surfaceless display";
    // No object owns these handles yet, so they are released here, the context before its display.
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  auto headless =
      std::unique_ptr<EglHeadlessContext>(new EglHeadlessContext(display, context, width, height));
  // Needs the context made current above. On failure, returning destroys headless, whose
  // destructor frees the buffers, context and display.
  if (!headless->attachFramebuffer()) {
    reason = "the framebuffer is incomplete";
    return nullptr;
  }
  return headless;
}

EglHeadlessContext::EglHeadlessContext(EGLDisplay display, EGLContext context, int width, int height)
    : display_(display), context_(context), width_(width), height_(height) {}

EglHeadlessContext::~EglHeadlessContext() {
  // The GL names are deleted before their context is released and destroyed.
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colour_);
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

bool EglHeadlessContext::attachFramebuffer() {
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace podem
