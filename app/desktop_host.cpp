#include "app/desktop_host.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/large_stack_thread.h"
#include "app/screenshot_writer.h"
#include "app/startup_trace.h"
#include "app/window_icon.h"
#include "engine/gl/gl_presenter.h"
#include "engine/sdl/software_presenter.h"
#include "engine/startup_gate.h"

// Last: it brings in Xlib, whose macros (None, Status, Bool) would break the headers above.
#include <SDL_syswm.h>

namespace podem {

namespace {

constexpr double kDefaultRefreshHz = 60.0;

// The window's class (X11) and application id (Wayland) is the application identifier, so desktops
// match the window to the installed desktop entry of that name. Set before SDL reads it; a value
// the user gave wins.
void nameWindowClass(const std::string& identifier) {
  setenv("SDL_VIDEO_X11_WMCLASS", identifier.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", identifier.c_str(), 0);
}

}  // namespace

DesktopHost::DesktopHost(const AppContext& context, PlacementService& placement)
    : context_(context),
      placement_(placement),
      faults_(GlFaults::fromEnvironment()),
      backend_(std::cerr, faults_),
      engine_(
          input_,
          [this] {
            return EngineFrame::ClientSize{window_->clientWidth(), window_->clientHeight()};
          },
          backend_) {
  nameWindowClass(context.identity.identifier);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  // Sound preparation waits for the first frame, off the path that puts it on screen.
  StartupGate::close();
}

DesktopHost::~DesktopHost() {
  StartupGate::open();
  handCursor_.reset();
  takeover_.reset();
  backend_.stopPresenting();
  egl_.reset();
  gl_.reset();
  router_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopHost::open(bool glCanvas) {
  if (createWindowWithoutGl()) {
    StartupTrace::mark("window");
    backend_.presentWithoutGl(std::make_unique<SoftwarePresenter>(window_->handle()));
    presentsWithoutGl_ = true;
    if (glCanvas && faults_.refuseContext) {
      sayNoContext(std::string("refused by ") + GlFaults::kVariable);
    } else {
      takeoverPending_ = glCanvas;
    }
  } else {
    createWindow();
    StartupTrace::mark("window");
    createPresenter(glCanvas);
  }
  StartupTrace::mark("presenter");
  router_ = std::make_unique<SdlEventRouter>(input_, window_->handle());
  connectListeners();
  // Text input (and its on-screen keyboard) is only wanted while the player types initials.
  SDL_StopTextInput();
  SurfaceSettings settings;
  settings.pixelRatio = SurfaceSettings::choosePixelRatio(std::nullopt, window_->pixelRatio());
  engine_.configure(settings);
}

// On X11 a window without GL opens without loading the GL driver; GL comes later, through EGL on
// the same X window.
bool DesktopHost::createWindowWithoutGl() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return false;
  std::string reason;
  window_ = SdlWindow::create(context_.window, placement_.restore(), false, reason);
  if (!window_) throw std::runtime_error("cannot create the window: " + reason);
  return true;
}

void DesktopHost::createWindow() {
  const auto remembered = placement_.restore();
  std::string reason;
  SdlGlContext::requestEs3();
  window_ = SdlWindow::create(context_.window, remembered, true, glFailure_);
  if (!window_) window_ = SdlWindow::create(context_.window, remembered, false, reason);
  if (!window_) throw std::runtime_error("cannot create the window: " + reason);
}

void DesktopHost::createPresenter(bool glCanvas) {
  if (glFailure_.empty() && faults_.refuseContext)
    glFailure_ = std::string("refused by ") + GlFaults::kVariable;
  if (glFailure_.empty()) gl_ = SdlGlContext::create(window_->handle(), glFailure_);
  if (gl_) {
    try {
      backend_.presentWithGl(std::make_unique<GlPresenter>([this] { gl_->swap(); }), glCanvas);
      return;
    } catch (const std::runtime_error& error) {
      glFailure_ = error.what();
      gl_.reset();
    }
  }
  sayNoContext(glFailure_);
  backend_.presentWithoutGl(std::make_unique<SoftwarePresenter>(window_->handle()));
}

void DesktopHost::sayNoContext(const std::string& reason) {
  std::cerr << "podem: no OpenGL ES 3.0 context (" << reason
            << "); drawing with cairo, presenting through the window surface\n";
}

void DesktopHost::startTakeover() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_->handle(), &info) || info.subsystem != SDL_SYSWM_X11) {
    takeoverPending_ = false;
    sayNoContext(std::string("the window is not an X11 window: ") + SDL_GetError());
    return;
  }
  takeover_ = std::make_unique<GlTakeover>(DisplayString(info.info.x11.display), info.info.x11.window,
                                           backend_.width(), backend_.height(), presentTarget());
}

// Between two frames: once the worker is done, the game draws and presents with GL from the next
// frame on, or stays on cairo after one line saying why.
void DesktopHost::adoptGl() {
  std::optional<GlTakeover::Outcome> outcome = takeover_ ? takeover_->poll() : std::nullopt;
  if (!outcome) return;
  takeover_.reset();
  takeoverPending_ = false;
  if (outcome->contextFailed) {
    sayNoContext(outcome->failure);
  } else if (!outcome->failure.empty()) {
    backend_.fallBack(outcome->failure);
  } else if (!outcome->context->makeCurrent()) {
    sayNoContext("the context cannot be made current on the main thread");
  } else {
    egl_ = std::move(outcome->context);
    backend_.switchToGl(std::move(outcome->presenter), std::move(outcome->surface));
    markGlFrame_ = backend_.drawsWithGl();
    if (markGlFrame_) StartupTrace::mark("switched to " + backend_.name());
  }
}

void DesktopHost::connectListeners() {
  HostListeners& listeners = router_->listeners();
  listeners.windowHidden = [this] {
    if (windowHidden_) windowHidden_();
  };
  listeners.closeRequested = [this] { closing_ = true; };
  listeners.placementChanged = [this] { placement_.save(*window_); };
  listeners.fullscreenToggled = [this] {
    window_->toggleFullscreen();
    placement_.save(*window_);
  };
}

void DesktopHost::onFocusLost(std::function<void()> notice) {
  router_->listeners().focusLost = std::move(notice);
}

void DesktopHost::onPointerMove(std::function<void(double, double)> listener) {
  router_->listeners().pointerMoved = std::move(listener);
}

void DesktopHost::onClick(std::function<void(double, double)> listener) {
  router_->listeners().clicked = std::move(listener);
}

void DesktopHost::onResize(std::function<void()> listener) {
  router_->listeners().resized = std::move(listener);
}

void DesktopHost::onTextTyped(std::function<void(std::string_view)> listener) {
  router_->listeners().textTyped = std::move(listener);
}

void DesktopHost::setHandCursor(bool hand) {
  if (firstFrameOnWorker_) {
    handCursorAsked_ = hand;
    return;
  }
  if (hand && !handCursor_) handCursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  SDL_SetCursor(hand && handCursor_ ? handCursor_.get() : SDL_GetDefaultCursor());
}

void DesktopHost::setTextEntry(bool on) {
  if (firstFrameOnWorker_) {
    textEntryAsked_ = on;
    return;
  }
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

int DesktopHost::run(EngineCallbacks callbacks, const HostOptions& options) {
  window_->show();
  frameStartMs_ = nowMs();
  drawFirstFrame(std::move(callbacks));
  StartupTrace::mark("first frame drawn");
  long shown = 0;
  long counted = 0;
  for (;;) {
    present();
    if (++shown == 1) firstFrameShown();
    if (std::exchange(markGlFrame_, false)) StartupTrace::mark("first frame drawn with GL presented");
    if (!takeoverPending_) ++counted;
    if (options.frames && counted >= *options.frames) break;
    router_->pump();
    if (closing_) break;
    pace();
    adoptGl();
    engine_.frame(frameStartMs_);
  }
  const bool screenshotOk = options.screenshot.empty() || writeScreenshot(options.screenshot);
  tearDown();
  return screenshotOk ? 0 : 1;
}

// The display server's first read of a new window surface is slow: it maps the surface's pages one
// by one (about 30 ms for a 620 × 920 window under Xvfb here). Showing the new window black while
// a worker draws the first frame puts that wait beside the drawing instead of after it. The cursor
// and text-entry calls the game makes meanwhile go to SDL, which belongs to this thread, so they
// are held until the worker is done.
void DesktopHost::drawFirstFrame(EngineCallbacks callbacks) {
  if (!presentsWithoutGl_) {
    engine_.start(std::move(callbacks));
    return;
  }
  firstFrameOnWorker_ = true;
  LargeStackThread::run([&] { engine_.start(std::move(callbacks)); }, [this] { backend_.presentBlack(); });
  firstFrameOnWorker_ = false;
  if (handCursorAsked_) setHandCursor(*std::exchange(handCursorAsked_, std::nullopt));
  if (textEntryAsked_) setTextEntry(*std::exchange(textEntryAsked_, std::nullopt));
}

// The placement record is first written, the window gets its icon (a megabyte of pixels for the
// display server) and the held-back sound preparation starts once the first frame is on screen,
// off the start-up path.
void DesktopHost::firstFrameShown() {
  StartupTrace::mark("first frame presented");
  StartupGate::open();
  WindowIcon::apply(window_->handle(), context_.icons);
  placement_.save(*window_);
  if (takeoverPending_) startTakeover();
}

PresentTarget DesktopHost::presentTarget() const {
  return PresentTarget::fromLayout(engine_.surfaceLayout(), window_->clientWidth(), window_->drawableWidth(),
                                   window_->drawableHeight());
}

void DesktopHost::present() {
  backend_.present(presentTarget());
  backend_.flip();
}

// With vertical sync the swap already waits for the display; otherwise (no GL, a driver without
// sync, a hidden window) sleep out the rest of the refresh period so frames keep the display's pace.
void DesktopHost::pace() {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window_->handle());
  const bool known = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0;
  const double periodMs = 1000.0 / (known ? mode.refresh_rate : kDefaultRefreshHz);
  const double sinceStart = nowMs() - frameStartMs_;
  if (sinceStart < periodMs * 0.75) SDL_Delay(static_cast<Uint32>(periodMs - sinceStart));
  frameStartMs_ = nowMs();
}

double DesktopHost::nowMs() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// The last frame is drawn again without flipping, so the read-back sees exactly what was shown.
bool DesktopHost::writeScreenshot(const std::filesystem::path& path) {
  backend_.present(presentTarget());
  if (ScreenshotWriter::writePng(backend_.capture(), path)) return true;
  std::cerr << "podem: cannot write the screenshot " << path << "\n";
  return false;
}

void DesktopHost::tearDown() {
  if (tornDown_) tornDown_();
  placement_.save(*window_);
}

}  // namespace podem
