// ControllerHost: what the application controller needs from the desktop host and the clock —
// the drawing surface's layout, the pointer cursor, the text entry switch, opening the studio's
// page, the monotonic and wall clocks, and the frame rate the window really shows. The desktop host
// implements it for the game; tests use a plain in-memory one.
#pragma once


#include "engine/surface_layout.h"

namespace podem {

class ControllerHost {
 public:
  virtual ~ControllerHost() = default;

  virtual SurfaceLayout surfaceLayout() const = 0;
  virtual void setHandCursor(bool hand) = 0;
  virtual void setTextEntry(bool on) = 0;
  virtual void openStudioPage() = 0;
  virtual double monotonicMs() const = 0;
  virtual double wallClockMs() const = 0;
};

}  // namespace podem
