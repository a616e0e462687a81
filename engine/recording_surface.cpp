/*
 * A surface here is only a size, a label and a recorder. The public constructor starts a new log
 * and passes it to the second one, which hands it to the canvas.
 */
#include "engine/recording_surface.h"

#include <algorithm>

#include "engine/recording_canvas.h"

namespace podem {

RecordingSurface::RecordingSurface(int width, int height)
    : RecordingSurface(width, height, std::make_shared<RecordingLog>(), "") {}

RecordingSurface::RecordingSurface(int width, int height, std::shared_ptr<RecordingLog> log,
                                   std::string label)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      label_(std::move(label)),
      canvas_(std::make_unique<RecordingCanvas>(*this, std::move(log))) {}

// Defined here because the unique_ptr needs RecordingCanvas complete to delete it.
RecordingSurface::~RecordingSurface() = default;

void RecordingSurface::setSize(int width, int height) {
  // Sizes are clamped before they are logged, so setSize(-5, 10) is recorded as setSize(0, 10).
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  canvas_->record("setSize", {std::to_string(width_), std::to_string(height_)});
  canvas_->reset();
}

Canvas& RecordingSurface::canvas() {
  return *canvas_;
}

PixelBlock RecordingSurface::readPixels(int x, int y, int width, int height) {
  const PixelRect area = PixelRect{x, y, width, height}.clippedTo(width_, height_);
  return {area.width, area.height,
          std::vector<std::uint8_t>(static_cast<std::size_t>(area.width) * area.height * 4, 0)};
}

}  // namespace podem
