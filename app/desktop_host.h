// DesktopHost: the native side of the game. It opens the one window (with its remembered
// placement) and hands a presenter to the frame backend, which also decides between the GL and the
// cairo canvas. On X11 the window is made without GL, so the first frames (drawn with cairo) reach
// the screen through SDL's window surface without waiting for the GL driver; once the first frame
// is shown a GlTakeover prepares the OpenGL ES 3.0 context (vertical sync), presenter and canvas
// on a worker, and the host switches to them between two frames. Elsewhere the window is made with
// GL and its context at once. When no context can be made, one line says so and the game stays
// on the window surface. It owns the input state and the engine frame, and
// runs the event loop: events, one engine frame per display refresh,
// present. It offers the game the external-link opener and delivers three notices: the window
// lost the keyboard focus, the window became hidden, and the game is about to be torn down. F11
// and Alt+Enter switch full screen here, never in the game. The
// controller also listens here to pointer moves, clicks, resizes and typed text, and sets the
// pointer cursor and the text entry.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_context.h"
#include "app/frame_backend.h"
#include "app/gl_faults.h"
#include "app/gl_takeover.h"
#include "app/host_options.h"
#include "app/link_opener.h"
#include "app/placement_service.h"
#include "engine/engine_frame.h"
#include "engine/gl/egl_window_context.h"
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
  // Without `glCanvas` (the nogl launch flag) the game draws with cairo whatever the GPU offers.
  void open(bool glCanvas);

  // Runs the loop until the window closes or, once the GL path is in place or given up,
  // options.frames more have been shown; returns the exit code.
  int run(EngineCallbacks callbacks, const HostOptions& options);

  Input& input() { return input_; }
  EngineFrame& engine() { return engine_; }
  FrameBackend& surface() { return backend_; }
  // Displayed frames per second, measured over the last frames; none before there are two.
  const LinkOpener& links() const { return links_; }
  double devicePixelRatio() const { return window_->pixelRatio(); }

  void onWindowHidden(std::function<void()> notice) { windowHidden_ = std::move(notice); }
  void onTornDown(std::function<void()> notice) { tornDown_ = std::move(notice); }
  // Available once open() has run; window coordinates in layout pixels.
  void onFocusLost(std::function<void()> notice);
  void onPointerMove(std::function<void(double, double)> listener);
  void onClick(std::function<void(double, double)> listener);
  void onResize(std::function<void()> listener);
  void onTextTyped(std::function<void(std::string_view)> listener);

  // The hand cursor (over a link) or the arrow.
  void setHandCursor(bool hand);
  // Typed text arrives through onTextTyped only while the text entry is on.
  void setTextEntry(bool on);

 private:
  bool createWindowWithoutGl();
  void createWindow();
  void createPresenter(bool glCanvas);
  void sayNoContext(const std::string& reason);
  void startTakeover();
  void adoptGl();
  void connectListeners();
  PresentTarget presentTarget() const;
  void present();
  void drawFirstFrame(EngineCallbacks callbacks);
  void firstFrameShown();
  void pace();
  double nowMs() const;
  bool writeScreenshot(const std::filesystem::path& path);
  void tearDown();

  const AppContext& context_;
  PlacementService& placement_;
  LinkOpener links_;
  Input input_;
  GlFaults faults_;
  FrameBackend backend_;
  EngineFrame engine_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlGlContext> gl_;
  std::unique_ptr<EglWindowContext> egl_;
  std::unique_ptr<GlTakeover> takeover_;
  bool takeoverPending_ = false;  // wanted, not yet switched to or given up
  bool presentsWithoutGl_ = false;  // through SDL's window surface
  // While the first frame is drawn on a worker, the SDL calls the game asks for wait for it.
  bool firstFrameOnWorker_ = false;
  std::optional<bool> handCursorAsked_;
  std::optional<bool> textEntryAsked_;
  bool markGlFrame_ = false;      // the next frame presented is the first drawn with GL
  std::unique_ptr<SdlEventRouter> router_;
  std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> handCursor_{nullptr, &SDL_FreeCursor};
  std::function<void()> windowHidden_;
  std::function<void()> tornDown_;
  std::string glFailure_;  // why GL is not used, when it is not
  double frameStartMs_ = 0;
  bool closing_ = false;
};

}  // namespace podem
