// GlTakeover: makes the GPU drawing path for a window that already shows frames drawn with cairo,
// on a worker thread, so that loading the GL driver, compiling the programs and the first
// software-rasterised draws (which compile the driver's own code) never hold up a frame. The
// worker opens an EGL context on the X11 window over its own X connection, builds the presenter
// and the GL canvas's surface, draws one warm-up frame offscreen, releases the context and hands
// everything over. The desktop host starts it once its first frame is on screen and polls it
// between frames; the frame backend then switches to what it hands over.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/gl/egl_window_context.h"
#include "engine/gl/gl_presenter.h"
#include "engine/gl/gl_surface.h"
#include "engine/present_target.h"

namespace podem {

class GlTakeover {
 public:
  // What the worker made: a context (released, for the main thread to make current), the presenter
  // and the canvas surface living in it; or, when any of it failed, the reason. A context
  // that was made but whose presenter or canvas failed is given up on the worker.
  struct Outcome {
    std::unique_ptr<EglWindowContext> context;
    std::unique_ptr<GlPresenter> presenter;
    std::unique_ptr<GlSurface> surface;
    std::string failure;
    bool contextFailed = false;  // no context at all, rather than a failed canvas in one
  };

  // Starts the worker for `window` on the X display `displayName`; the canvas surface is made at
  // width × height and its warm-up frame shown in `target` without a swap.
  GlTakeover(std::string displayName, unsigned long window, int width, int height, PresentTarget target);
  // Waits for the worker; an outcome never collected is dropped in its own context.
  ~GlTakeover();
  GlTakeover(const GlTakeover&) = delete;
  GlTakeover& operator=(const GlTakeover&) = delete;

  // The outcome once the worker has finished (given once); nothing while it still works.
  std::optional<Outcome> poll();

 private:
  void build(const std::string& displayName, unsigned long window, int width, int height,
             const PresentTarget& target);

  Outcome outcome_;
  std::atomic<bool> done_{false};
  bool collected_ = false;
  std::thread worker_;
};

}  // namespace podem
