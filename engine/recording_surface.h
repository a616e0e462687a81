// RecordingSurface: a Surface without pixels whose RecordingCanvas logs every drawing call.
// Tests of drawing logic (render/) draw on it and check the log instead of pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/surface.h"

namespace podem {

class RecordingCanvas;
struct RecordingLog;

class RecordingSurface final : public Surface {
 public:
  // A surface that starts a new log.
  RecordingSurface(int width, int height);
  // An offscreen surface logging into `log` under `label`.
  RecordingSurface(int width, int height, std::shared_ptr<RecordingLog> log, std::string label);
  ~RecordingSurface() override;

  const std::string& label() const { return label_; }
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
  std::string label_;
  std::unique_ptr<RecordingCanvas> canvas_;
};

}  // namespace podem
