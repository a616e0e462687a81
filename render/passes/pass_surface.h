// PassSurface: a surface a shader pass draws into, made on first use from a canvas of the frame's
// backend (so the canvas can draw the result back) and re-sized only when the size asked for
// changes. Every pass in this room keeps its targets in one.
#pragma once

#include <memory>
#include <string>

#include "engine/canvas.h"

namespace podem {

class PassSurface {
 public:
  // The surface at `width` × `height` (each at least 1), or nullptr with the reason when the
  // backend cannot make it.
  Surface* ensure(Canvas& maker, int width, int height, std::string& error);
  Surface* get() const { return surface_.get(); }

 private:
  std::unique_ptr<Surface> surface_;
};

}  // namespace podem
