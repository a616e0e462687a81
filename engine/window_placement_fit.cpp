/*
 * Chooses the opening size and position by measuring how much of the remembered rectangle each
 * display covers. The size comes first because the overlap test needs it; it is then limited to
 * the display found, and the position is clamped last against that final size.
 */
#include "engine/window_placement_fit.h"

#include <algorithm>
#include <cmath>

namespace podem {

namespace {

// The area two rectangles share; wide integers, so absurd records cannot overflow.
long long overlap(const DisplayArea& display, long long x, long long y, long long width, long long height) {
  const long long left = std::max<long long>(display.x, x);
  const long long right = std::min<long long>(static_cast<long long>(display.x) + display.width, x + width);
  const long long top = std::max<long long>(display.y, y);
  const long long bottom =
      std::min<long long>(static_cast<long long>(display.y) + display.height, y + height);
  // Both extents must be positive: for rectangles apart in both directions, two negative extents
  // would otherwise multiply into a positive area.
  return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

// `low` wins over `high` when they cross: the minimum size beats a display smaller than it.
long long clampWithin(long long value, long long low, long long high) {
  return std::max(low, std::min(value, high));
}

WindowSize rememberedSize(const WindowPlacement& placement, double pixelRatio, WindowSize defaultSize) {
  if (placement.maximized || placement.fullscreen || placement.width == 0 || placement.height == 0) {
    return defaultSize;
  }
  // A ratio of zero, below zero or NaN counts as 1. At ratio 1.5 a record 1500 pixels wide gives
  // 1000 layout pixels.
  const double ratio = pixelRatio > 0 ? pixelRatio : 1.0;
  constexpr long kLargest = 1L << 24;  // beyond any display; keeps later sums small
  return {static_cast<int>(std::min(std::lround(placement.width / ratio), kLargest)),
          static_cast<int>(std::min(std::lround(placement.height / ratio), kLargest))};
}

// The display the remembered window covers most of; none when it is on none of them.
const DisplayArea* homeDisplay(const std::vector<DisplayArea>& displays, const WindowPlacement& placement,
                               WindowSize size) {
  const DisplayArea* home = nullptr;
  long long most = 0;
  for (const DisplayArea& display : displays) {
    // The prev pair is used because x and y may describe a maximized or full-screen window.
    const long long shared = overlap(display, placement.prevX, placement.prevY, size.width, size.height);
    // Starting from 0 with a strict comparison means a display that shares nothing is never
    // chosen, and a tie goes to the earlier one in the list.
    if (shared > most) {
      most = shared;
      home = &display;
    }
  }
  return home;
}

}  // namespace

WindowPlacementFit WindowPlacementFit::choose(const std::optional<WindowPlacement>& remembered,
                                              const std::vector<DisplayArea>& displays, double pixelRatio,
                                              WindowSize defaultSize, WindowSize minimumSize) {
  if (!remembered) return {defaultSize, std::nullopt};
  WindowSize size = rememberedSize(*remembered, pixelRatio, defaultSize);
  const DisplayArea* home = homeDisplay(displays, *remembered, size);
  // Without a home display the first one still limits the size, though no position is returned.
  const DisplayArea* bounds = home ? home : (displays.empty() ? nullptr : &displays.front());
  // With no displays at all, the size serves as its own upper limit and only the minimum can
  // change it.
  const long long widest = bounds ? bounds->width : size.width;
  const long long tallest = bounds ? bounds->height : size.height;
  size.width = static_cast<int>(clampWithin(size.width, minimumSize.width, widest));
  size.height = static_cast<int>(clampWithin(size.height, minimumSize.height, tallest));
  if (!home) return {size, std::nullopt};
  // The furthest left edge that keeps the window on the display: at x 0, width 1920, a window 1000
  // wide may start at 920 at most, so a prevX of 1500 becomes 920. If the minimum size exceeds the
  // display, this falls below home->x and clampWithin settles on the display's own edge.
  const long long right = static_cast<long long>(home->x) + home->width - size.width;
  const long long bottom = static_cast<long long>(home->y) + home->height - size.height;
  return {size, WindowPosition{static_cast<int>(clampWithin(remembered->prevX, home->x, right)),
                               static_cast<int>(clampWithin(remembered->prevY, home->y, bottom))}};
}

}  // namespace podem
