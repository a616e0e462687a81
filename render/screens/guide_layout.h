// GuideLayout: the guide card's thirteen entries (what each arena object is called and does),
// their grid of icon cells inside the safe frame, the lesson and explanatory lines, the back
// button, the hit test and the arrow-key navigation. Pure; used by the guide drawing and the
// controller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/shared/screen_controls.h"

namespace podem {

struct GuideEntry {
  std::string_view id;
  std::string_view name;
  std::string_view line;
  double reach = 1;  // how far the icon extends, in multiples of its size
  std::string_view colour;
};

extern const std::vector<GuideEntry> kGuideEntries;
inline constexpr std::string_view kGuideLessons[2] = {
    "ONE TAP SWITCHES ORBIT", "LEAVE LATE \xE2\x80\x94 A NEAR MISS PAYS, AND BUILDS THE MULTIPLIER"};

struct GuideCell {
  std::string_view id;
  double x = 0;
  double y = 0;
  double iconSize = 0;
  double nameY = 0;
  double hitLeft = 0;
  double hitRight = 0;
  double hitTop = 0;
  double hitBottom = 0;
};

struct GuideLayout {
  double scale = 1;
  int perRow = 3;
  std::vector<int> rowCounts;
  std::vector<GuideCell> cells;  // in entry order
  double nameSize = 0;
  double lessonY[2] = {0, 0};
  double lessonSize = 0;
  double lineY = 0;
  double lineSize = 0;
  double lineMaxWidth = 0;
  double backX = 0;
  double backY = 0;
  double backRadius = 0;

  // W × H: the safe frame in pixels (each at least 1); p: the pixel scale.
  static GuideLayout compute(double width, double height, double pixelScale);
};

// The index of an entry id, 0 for an unknown one.
std::size_t guideIndex(std::string_view id);
// The back button, else the entry of the first cell whose hit box holds the point, else none.
std::optional<GuideTarget> guideHit(double x, double y, double width, double height, double pixelScale);
// The entry an arrow key moves to: left and right walk the list, up and down jump by the top
// row's length, wrapping round the whole list.
std::string guideStep(std::string_view chosen, int dx, int dy, double width, double height,
                      double pixelScale);

}  // namespace podem
