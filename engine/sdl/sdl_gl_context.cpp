/*
 * Sets up OpenGL ES in two steps: requestEs3() before the window exists, then create() on that
 * window.
 */
#include "engine/sdl/sdl_gl_context.h"

namespace podem {

void SdlGlContext::requestEs3() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<SdlGlContext> SdlGlContext::create(SDL_Window* window, std::string& reason) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
    reason = "the window has no OpenGL support";
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    reason = SDL_GetError();
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    reason = SDL_GetError();
    // No SdlGlContext owns the context yet, so it has to be deleted by hand here.
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  // A refused swap interval is not an error; the context is still returned, with vsync() false.
  const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
  return std::unique_ptr<SdlGlContext>(new SdlGlContext(window, context, vsync));
}

SdlGlContext::SdlGlContext(SDL_Window* window, SDL_GLContext context, bool vsync)
    : window_(window), context_(context), vsync_(vsync) {}

SdlGlContext::~SdlGlContext() {
  // The window is only borrowed and is left alone here.
  SDL_GL_DeleteContext(context_);
}

}  // namespace podem
