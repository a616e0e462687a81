/*
 * Creates, restores and describes the desktop window. Sizes come in two units: client sizes in
 * layout pixels and drawable sizes in physical ones, with pixelRatio() linking them. Because that
 * ratio is known only once the window exists, create() fits the remembered placement twice, first
 * with a ratio of 1 and then in restoreSize(). The maximized and full-screen states wait for
 * show().
 */
#include "engine/sdl/sdl_window.h"

#include <algorithm>

namespace podem {

namespace {

std::vector<DisplayArea> displayAreas() {
  std::vector<DisplayArea> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    // A display whose bounds cannot be read is left out, so the list may be shorter than SDL's
    // count.
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0)
      areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return areas;
}

WindowPlacementFit fit(const std::optional<WindowPlacement>& placement,
                       const std::vector<DisplayArea>& displays, double pixelRatio, const WindowSpec& shape) {
  return WindowPlacementFit::choose(placement, displays, pixelRatio, {shape.width, shape.height},
                                    {shape.minWidth, shape.minHeight});
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowSpec& shape,
                                             const std::optional<WindowPlacement>& placement, bool withGl,
                                             std::string& reason) {
  // Starts hidden so that the size correction below happens before anything is seen.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (withGl) flags |= SDL_WINDOW_OPENGL;
  if (placement && !placement->decorated) flags |= SDL_WINDOW_BORDERLESS;
  // Placed at layout pixels as if they were physical; restoreSize corrects the size once the
  // window knows its pixel ratio.
  const std::vector<DisplayArea> displays = displayAreas();
  const WindowPlacementFit first = fit(placement, displays, 1.0, shape);
  // Without a fitted position the choice is left to SDL.
  const int x = first.position ? first.position->x : SDL_WINDOWPOS_UNDEFINED;
  const int y = first.position ? first.position->y : SDL_WINDOWPOS_UNDEFINED;
  SDL_Window* window =
      SDL_CreateWindow(shape.title.c_str(), x, y, first.size.width, first.size.height, flags);
  if (!window) {
    reason = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, shape.minWidth, shape.minHeight);
  auto created = std::unique_ptr<SdlWindow>(new SdlWindow(window, placement));
  if (placement) created->restoreSize(*placement, displays, shape);
  return created;
}

SdlWindow::SdlWindow(SDL_Window* window, std::optional<WindowPlacement> restored)
    : window_(window), restored_(std::move(restored)) {
  // Gives prevX_ and prevY_ a real starting value in case placement() is first called while the
  // window is maximized.
  SDL_GetWindowPosition(window_, &prevX_, &prevY_);
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
}

// The record keeps physical pixels; the window is sized in layout pixels.
void SdlWindow::restoreSize(const WindowPlacement& placement, const std::vector<DisplayArea>& displays,
                            const WindowSpec& shape) {
  const WindowSize size = fit(placement, displays, pixelRatio(), shape).size;
  // Skips the call when the first guess was already right, as it can be at a ratio of 1.
  if (size.width != clientWidth() || size.height != clientHeight()) {
    SDL_SetWindowSize(window_, size.width, size.height);
  }
}

void SdlWindow::show() {
  SDL_ShowWindow(window_);
  if (!restored_) return;
  if (restored_->maximized) SDL_MaximizeWindow(window_);
  if (restored_->fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::toggleFullscreen() {
  // SDL's desktop full-screen flag includes this bit, so the test recognises both kinds of full
  // screen.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

double SdlWindow::clientWidth() const {
  int width = 0;
  SDL_GetWindowSize(window_, &width, nullptr);
  return width;
}

double SdlWindow::clientHeight() const {
  int height = 0;
  SDL_GetWindowSize(window_, nullptr, &height);
  return height;
}

int SdlWindow::drawableWidth() const {
  int width = 0;
  SDL_GetWindowSizeInPixels(window_, &width, nullptr);
  return width;
}

int SdlWindow::drawableHeight() const {
  int height = 0;
  SDL_GetWindowSizeInPixels(window_, nullptr, &height);
  return height;
}

double SdlWindow::pixelRatio() const {
  const double width = clientWidth();
  // A drawable width of 1240 over a client width of 620 gives 2. The fallback to 1 also avoids
  // dividing by zero.
  return width > 0 && drawableWidth() > 0 ? drawableWidth() / width : 1.0;
}

WindowPlacement SdlWindow::placement() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  WindowPlacement p;
  // Stored in physical pixels, which is why restoreSize() needs the ratio to turn them back.
  p.width = static_cast<std::uint32_t>(std::max(0, drawableWidth()));
  p.height = static_cast<std::uint32_t>(std::max(0, drawableHeight()));
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  p.x = x;
  p.y = y;
  p.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  p.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  p.visible = (flags & SDL_WINDOW_HIDDEN) == 0;
  p.decorated = (flags & SDL_WINDOW_BORDERLESS) == 0;
  // A minimized window does not count as normal either, so its position is not remembered.
  const bool normal = !p.maximized && !p.fullscreen && (flags & SDL_WINDOW_MINIMIZED) == 0;
  if (normal) {
    prevX_ = x;
    prevY_ = y;
  }
  // Copied after the update above. If the last normal call saw the window at 100, 80 and it is now
  // maximized at 0, 0, x is 0 but prevX is still 100. This is why placement() must also be called
  // while the window is normal.
  p.prevX = prevX_;
  p.prevY = prevY_;
  return p;
}

}  // namespace podem
