// EngineSurface: what EngineFrame needs from the drawing surface the host owns. resize sets the
// pixel size and leaves the surface cleared to transparent black (also when the size is
// unchanged) with round line joins and caps; beginRender prepares the 2D context for a frame
// (image smoothing off). The host implements it over its frame surface; tests record the calls.
#pragma once

namespace podem {

class EngineSurface {
 public:
  virtual ~EngineSurface() = default;
  virtual void resize(int width, int height) = 0;
  virtual void beginRender() = 0;
};

}  // namespace podem
