#include "engine/sdl/software_presenter.h"

#include <cstring>
#include <memory>

namespace podem {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr wrap(SDL_Surface* surface) {
  return SurfacePtr(surface, &SDL_FreeSurface);
}

}  // namespace

// Without the hint, SDL's first window surface on Linux probes for an accelerated GL driver by
// making a GL window and context of its own: the very loading of the driver this presenter is
// there to avoid.
SoftwarePresenter::SoftwarePresenter(SDL_Window* window) : window_(window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void SoftwarePresenter::present(const FrameImage& frame, const PresentTarget& target) {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  if (frame.empty() || target.width <= 0 || target.height <= 0) return;
  blit(frame, screen, target);
}

// The frame is premultiplied, so over black its colour channels are the answer: copy them as they
// are (no blending). A plain blit converts to the screen's format on the way; stretching needs the
// formats equal first.
void SoftwarePresenter::blit(const FrameImage& frame, SDL_Surface* screen, const PresentTarget& target) {
  auto source =
      wrap(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.pixels), frame.width,
                                              frame.height, 32, frame.stride, SDL_PIXELFORMAT_ARGB8888));
  if (!source) return;
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
  SDL_Rect destination{target.left, target.top, target.width, target.height};
  if (target.width == frame.width && target.height == frame.height) {
    SDL_BlitSurface(source.get(), nullptr, screen, &destination);
    return;
  }
  auto converted = wrap(SDL_ConvertSurface(source.get(), screen->format, 0));
  if (!converted) return;
  SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(converted.get(), nullptr, screen, &destination) != 0) {
    SDL_BlitScaled(converted.get(), nullptr, screen, &destination);
  }
}

CapturedFrame SoftwarePresenter::capture() {
  CapturedFrame captured;
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return captured;
  auto argb = wrap(SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return captured;
  captured.width = argb->w;
  captured.height = argb->h;
  captured.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
    std::memcpy(&captured.pixels[static_cast<std::size_t>(y) * argb->w], row,
                static_cast<std::size_t>(argb->w) * 4);
  }
  for (auto& pixel : captured.pixels) pixel |= 0xFF000000u;
  return captured;
}

void SoftwarePresenter::flip() {
  SDL_UpdateWindowSurface(window_);
}

}  // namespace podem
