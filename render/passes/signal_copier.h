// SignalCopier: keeps two small copies of the finished frame and hands out the one taken at the
// previous call, so the fog and the picture disturbance filter a picture one frame old at a
// fraction of its size. The renderer keeps two: the arena signal (before the fog) and the
// weather signal (after it). Copies are surfaces of the frame's own backend.
#pragma once

#include <array>
#include <memory>

#include "engine/surface.h"

namespace podem {

class SignalCopier {
 public:
  // The copy size for a surface side at signal step `step` (held to 1 … 16).
  static int copySide(int side, int step);

  // Copies `source` at 1 / step of its size into the current slot and returns the other slot if
  // anything had been written before, else the copy just made; then the slots swap. Nothing when
  // the source has no pixels or the backend cannot make the copy.
  Surface* take(Surface& source, int step);
  // Forgets what was written, so the next take returns a copy of its own frame (used when the
  // copies have not followed the frames for a while).
  void forget() { written_ = false; }

 private:
  std::array<std::unique_ptr<Surface>, 2> slots_;
  int current_ = 0;
  bool written_ = false;
};

}  // namespace podem
