// SdlGlContext: an OpenGL ES 3.0 context on the game window, made current, with vertical sync
// when the driver offers it (so presenting paces the loop to the display). create() returns
// nothing, with the reason, when the platform cannot make one; the host then presents through
// SoftwarePresenter instead.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace podem {

class SdlGlContext {
 public:
  // Attributes to set before the window is created with SDL_WINDOW_OPENGL.
  static void requestEs3();
  static std::unique_ptr<SdlGlContext> create(SDL_Window* window, std::string& reason);

  ~SdlGlContext();
  SdlGlContext(const SdlGlContext&) = delete;
  SdlGlContext& operator=(const SdlGlContext&) = delete;

  bool vsync() const { return vsync_; }
  void swap() const { SDL_GL_SwapWindow(window_); }

 private:
  SdlGlContext(SDL_Window* window, SDL_GLContext context, bool vsync);

  SDL_Window* window_;
  SDL_GLContext context_;
  bool vsync_;
};

}  // namespace podem
