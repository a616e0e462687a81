// DesktopHost: the native side of the game. It opens the one window (with its remembered
// placement), makes the presenter (OpenGL ES 3.0, or SDL's window surface when no GL context can
// be made), owns the input state and the engine frame, and runs the event loop: events, one
// engine frame per display refresh, present. It offers the game the external-link opener and
// delivers two notices: the window became hidden, and the game is about to be torn down. The
// controller also listens here to pointer moves, clicks, resizes and typed text, and sets the
// pointer cursor and the text entry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_context.h"
#include "app/cairo_frame_surface.h"
#include "app/host_options.h"
#include "app/link_opener.h"
#include "app/placement_service.h"
#include "engine/engine_frame.h"
#include "engine/input.h"
#include "engine/presenter.h"
#include "engine/sdl/sdl_event_router.h"
#include "engine/sdl/sdl_gl_context.h"
#include "engine/sdl/sdl_window.h"

namespace podem {

class DesktopHost {
 public:
  // Initialises SDL's video; throws std::runtime_error when there is no display to open on.
  DesktopHost(const AppContext& context, PlacementService& placement);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Creates the window (hidden until run) and the presenter; throws std::runtime_error when no
  // window can be made at all. A missing GL context only costs the fallback and one stderr line.
  void open();

  // Runs the loop until the window closes or options.frames have been shown; returns the exit code.
  int run(EngineCallbacks callbacks, const HostOptions& options);

  Input& input() { return input_; }
  EngineFrame& engine() { return engine_; }
  CairoFrameSurface& surface() { return surface_; }
  const LinkOpener& links() const { return links_; }
  double devicePixelRatio() const { return window_->pixelRatio(); }

  void onWindowHidden(std::function<void()> notice) { windowHidden_ = std::move(notice); }
  void onTornDown(std::function<void()> notice) { tornDown_ = std::move(notice); }
  // Window coordinates in layout pixels. Available once open() has run.
  void onPointerMove(std::function<void(double, double)> listener);
  void onClick(std::function<void(double, double)> listener);
  void onResize(std::function<void()> listener);
  void onTextTyped(std::function<void(std::string_view)> listener);

  // The hand cursor (over a link) or the arrow.
  void setHandCursor(bool hand);
  // Typed text arrives through onTextTyped only while the text entry is on.
  void setTextEntry(bool on);

 private:
  void createWindow();
  void createPresenter();
  void connectListeners();
  PresentTarget presentTarget() const;
  void present();
  void firstFrameShown();
  void pace();
  double nowMs() const;
  bool writeScreenshot(const std::filesystem::path& path);
  void tearDown();

  const AppContext& context_;
  PlacementService& placement_;
  LinkOpener links_;
  Input input_;
  CairoFrameSurface surface_;
  EngineFrame engine_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlGlContext> gl_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<SdlEventRouter> router_;
  std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> handCursor_{nullptr, &SDL_FreeCursor};
  std::function<void()> windowHidden_;
  std::function<void()> tornDown_;
  std::string glFailure_;  // why GL is not used, when it is not
  double frameStartMs_ = 0;
  bool closing_ = false;
};

}  // namespace podem
