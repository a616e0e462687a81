// Presenter: shows finished frames in the window. The GL presenter uploads the frame to a texture
// of an OpenGL ES 3.0 context; the software presenter copies it into SDL's window surface. Both
// paint the drawable black and the frame into the letterbox rectangle. capture() reads back what
// the last present() drew (for screenshots) and must come before flip(), which shows it.
#pragma once

#include "engine/frame_image.h"
#include "engine/present_target.h"

namespace podem {

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present(const FrameImage& frame, const PresentTarget& target) = 0;
  virtual CapturedFrame capture() = 0;
  virtual void flip() = 0;
};

}  // namespace podem
