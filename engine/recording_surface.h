// RecordingSurface: a Surface without pixels whose RecordingCanvas logs every drawing call.
// Tests of drawing logic (render/) draw on it and check the log instead of pixels.
#pragma once

#include <memory>

#include "engine/surface.h"

namespace podem {

class RecordingCanvas;

class RecordingSurface final : public Surface {
 public:
  RecordingSurface(int width, int height);
  ~RecordingSurface() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  // Logged on the canvas as setSize(width, height); resets the canvas state like any surface.
  void setSize(int width, int height) override;
  Canvas& canvas() override;
  RecordingCanvas& recorder() { return *canvas_; }
  // There are no pixels: the block (clipped to the surface) is transparent black.
  PixelBlock readPixels(int x, int y, int width, int height) override;

 private:
  int width_;
  int height_;
  std::unique_ptr<RecordingCanvas> canvas_;
};

}  // namespace podem
