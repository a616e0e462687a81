// HallLayout: the hall card's heading, ten-row band, pager, pips and back button inside the safe
// frame, and its hit test. Pure; used by the hall card drawing and the controller.
#pragma once

#include <optional>

#include "render/shared/screen_controls.h"

namespace podem {

struct HallLayout {
  double scale = 1;
  double centerX = 0;
  double top = 0;  // card top y0
  double headingY = 0;
  double headingSize = 0;
  double bodyLeft = 0;
  double bodyRight = 0;
  double rowSize = 0;
  double rowHeight = 0;
  double firstRowY = 0;
  double pagerY = 0;
  double prevX = 0;
  double nextX = 0;
  double buttonRadius = 0;
  double pipRadius = 0;
  double pipPitch = 0;
  double backX = 0;
  double backY = 0;

  // W × H: the safe frame in pixels; rows: how many rows the shelf holds.
  static HallLayout compute(double width, double height, double pixelScale, int rows);
  double rowY(int place) const { return firstRowY + (place - 1) * rowHeight; }
  double pipX(int j, int count) const;
};

// The first of the back, prev and next buttons whose radius holds the point.
std::optional<HallControl> hallHit(double x, double y, double width, double height, double pixelScale,
                                   int rows);

}  // namespace podem
