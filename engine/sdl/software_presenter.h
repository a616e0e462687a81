// SoftwarePresenter: presents frames through SDL's window surface, without GL. The picture is the
// same as the GL presenter's: black drawable, frame scaled smoothly into the letterbox rectangle.
// The desktop host presents the first frames through it on X11 (until the GL path is ready), and
// all of them when no GL context can be made.
#pragma once

#include <SDL.h>

#include "engine/presenter.h"

namespace podem {

class SoftwarePresenter : public Presenter {
 public:
  explicit SoftwarePresenter(SDL_Window* window);

  void present(const FrameImage& frame, const PresentTarget& target) override;
  CapturedFrame capture() override;
  void flip() override;

 private:
  void blit(const FrameImage& frame, SDL_Surface* screen, const PresentTarget& target);

  SDL_Window* window_;
};

}  // namespace podem
