// SurfaceLayout: the drawing surface's pixel size and the rectangle it occupies in the window.
// EngineFrame recomputes it from the window's client size before every step (and before a
// render without a step); Input maps pointer positions through it and the presenters use it to
// letterbox the frame on black.
#pragma once

#include <optional>

namespace podem {

// Fixed once before the loop starts.
struct SurfaceSettings {
  int maxSize = 2600;       // pixels, both directions
  double pixelRatio = 1.0;  // surface pixels per layout pixel
  double minAspect = 0.45;  // width / height
  double maxAspect = 1.35;

  // The smaller of the optional cap and the display's ratio; a display that reports no
  // (or a nonsensical) ratio counts as 1, and a non-positive cap as no cap.
  static double choosePixelRatio(std::optional<double> pixelCap, double deviceRatio);
};

struct SurfaceRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct SurfacePoint {
  double x = 0;
  double y = 0;
};

struct SurfaceLayout {
  int width = 0;        // surface pixels
  int height = 0;       // surface pixels
  SurfaceRect display;  // layout pixels, centred in the client area

  // Window (client) coordinates to surface pixels; a point outside the surface maps to its
  // nearest edge.
  SurfacePoint toSurfacePixels(double clientX, double clientY) const;
};

// Sizes the surface for a client area given in layout pixels: pixel ratio, size cap and
// aspect limits, then centres the displayed rectangle.
SurfaceLayout layoutSurface(double clientWidth, double clientHeight, const SurfaceSettings& settings);

}  // namespace podem
