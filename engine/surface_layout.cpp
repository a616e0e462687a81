/*
 * Turns a client area into a surface size and a centred display rectangle, and maps client points
 * back onto that surface. Sizing runs in physical pixels and only the finished size is converted
 * back to layout pixels.
 */
#include "engine/surface_layout.h"

#include <algorithm>
#include <cmath>

namespace podem {

namespace {

double clampUnit(double value) {
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace

double SurfaceSettings::choosePixelRatio(std::optional<double> pixelCap, double deviceRatio) {
  const double device = std::isfinite(deviceRatio) && deviceRatio > 0 ? deviceRatio : 1.0;
  // The negated comparison also treats a NaN cap as no cap.
  if (!pixelCap || !(*pixelCap > 0)) return device;
  return std::min(*pixelCap, device);
}

SurfacePoint SurfaceLayout::toSurfacePixels(double clientX, double clientY) const {
  // A display without extent maps to 0 instead of dividing by zero.
  const double u = display.width > 0 ? clampUnit((clientX - display.left) / display.width) : 0;
  const double v = display.height > 0 ? clampUnit((clientY - display.top) / display.height) : 0;
  return {u * width, v * height};
}

SurfaceLayout layoutSurface(double clientWidth, double clientHeight, const SurfaceSettings& settings) {
  const double ratio = settings.pixelRatio;
  const int physicalWidth = std::max(0, static_cast<int>(std::floor(clientWidth * ratio)));
  const int physicalHeight = std::max(0, static_cast<int>(std::floor(clientHeight * ratio)));
  int width = std::min(physicalWidth, settings.maxSize);
  int height = std::min(physicalHeight, settings.maxSize);
  // A minimised window has no area; there is no aspect to limit then.
  if (physicalWidth > 0 && physicalHeight > 0) {
    const double aspect = static_cast<double>(physicalWidth) / physicalHeight;
    if (aspect > settings.maxAspect) {
      // With the default limits and ratio 1, a 1600 × 800 client has aspect 2, so the width
      // becomes 800 × 1.35 = 1080 and the display's left edge lands at 260.
      width = std::min(static_cast<int>(std::floor(height * settings.maxAspect)), settings.maxSize);
    } else if (aspect < settings.minAspect) {
      height = std::min(static_cast<int>(std::floor(width / settings.minAspect)), settings.maxSize);
    }
  }
  SurfaceLayout layout;
  layout.width = width;
  layout.height = height;
  // Rounded down to whole layout pixels; the remainder goes into the margins, so left and top may
  // be fractional.
  layout.display.width = std::floor(width / ratio);
  layout.display.height = std::floor(height / ratio);
  layout.display.left = (clientWidth - layout.display.width) / 2;
  layout.display.top = (clientHeight - layout.display.height) / 2;
  return layout;
}

}  // namespace podem
