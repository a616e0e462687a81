/*
 * Turns a frame size into the positions of everything on the guide card, and answers pointer hits
 * and arrow keys from that same geometry. Lengths are set in card units and multiplied by one
 * scale, chosen so that the grid and its lines fit the frame. The hit test and the key step
 * recompute the layout instead of storing it, so they match the drawn card only when given the
 * same frame size and pixel scale.
 */
#include "render/screens/guide_layout.h"

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

constexpr double kIconHalf = 26 * 1.55;                // c
constexpr double kCellPitch = 2 * kIconHalf + 14;      // 94.6
constexpr double kNameOffset = kIconHalf + 13;         // 53.3
constexpr double kRowPitch = kNameOffset + 20 + 40.3;  // 113.6
constexpr double kLineOffset = kNameOffset + 30;       // 83.3
constexpr double kLessonOffset = 54;
constexpr double kLessonPitch = 24;
constexpr double kBackHalf = 18;

int sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

// The order here fixes the order of the cells and of the arrow keys, and the first entry is also
// what an unknown id resolves to.
const std::vector<GuideEntry> kGuideEntries = {
    {"hazard", "HAZARD", "THE ARC THAT KILLS. LEAVE ITS ORBIT BEFORE IT ARRIVES", 1.57, "#ff8c63"},
    {"bonus", "BONUS", "POINTS. THE RICHER KIND PAYS MORE AND ASKS A TIGHTER TAP", 1.54, "#36f2c2"},
    {"star", "STAR", "TWELVE POINTS, AND ONE STAR PUT BACK INTO THE SKY", 1.54, "#2f5cff"},
    {"shield", "SHIELD", "BANKS A CHARGE. ONE HIT COSTS THE CHARGE, NOT THE RUN", 1.5, "#b76bff"},
    {"fire", "FIRE", "FIVE SECONDS OF BURNING WHATEVER YOU TOUCH", 2.48, "#ff8a2a"},
    {"bolt", "BOLT", "A RAY THAT CLEARS EVERY ORBIT AT YOUR OWN ANGLE", 2.36, "#ff3ea5"},
    {"slowmo", "SLOWMO", "THE WORLD RUNS SLOW WHILE IT LASTS", 1.63, "#70a8ff"},
    {"rush", "RUSH", "THE WORLD RUNS FAST, AND PAYS FOR EVERY SECOND SURVIVED", 1.63, "#c8f43c"},
    {"teleport", "TELEPORT", "TWO MOUTHS, ONE PASSAGE. EITHER END PUTS YOU AT THE OTHER", 1.3, "#e8f7ff"},
    {"drift", "DRIFT", "SETS AN ORBIT SWEEPING. TAKE IT AGAIN TO STOP IT", 2.18, "#ffa23c"},
    {"reverse", "REVERSE", "TURNS THE WHOLE ARENA ROUND. THE NEXT ONE TURNS IT BACK", 1.72, "#36f2c2"},
    {"warp", "WARP", "BENDS AN ORBIT. TAKE IT AGAIN TO STRAIGHTEN IT", 1.81, "#16c4ff"},
    {"resonance", "RESONANCE", "DOUBLES WHAT A NEAR MISS PAYS, WHILE IT RINGS", 1.6, "#56ed72"},
};

GuideLayout GuideLayout::compute(double width, double height, double pixelScale) {
  const double w = std::max(1.0, width);
  const double h = std::max(1.0, height);
  const int count = static_cast<int>(kGuideEntries.size());
  GuideLayout l;
  l.perRow = w >= h ? 5 : 3;
  const int rows = std::max(1, (count + l.perRow - 1) / l.perRow);
  // Spreads the entries evenly with the longer rows first: 13 entries give 5, 4, 4 in a wide frame
  // and 3, 3, 3, 2, 2 in a tall one.
  for (int m = 0; m < rows; ++m)
    l.rowCounts.push_back(count / rows + (m < count - rows * (count / rows) ? 1 : 0));

  const double top = kLessonOffset + kLessonPitch + 12 + kIconHalf;
  const double bottom = (rows - 1) * kRowPitch + kLineOffset + 12 + kIconHalf;
  const double s = std::min({1.8 * pixelScale, w / (kCellPitch * l.perRow + 60), h / (top + bottom)});
  l.scale = s;
  // The y of the first row's icon centres, set so that the whole block is centred. For 1280 by 720
  // at pixel scale 1, top is 130.3, bottom is 362.8 and the height limits s to about 1.46, so d is
  // about 190.
  const double d = h / 2 - ((top + bottom) / 2 - top) * s;

  int index = 0;
  for (int m = 0; m < rows; ++m) {
    const int n = l.rowCounts[m];
    for (int b = 0; b < n; ++b, ++index) {
      GuideCell cell;
      cell.id = kGuideEntries[index].id;
      // Offsets count from the row's middle, so a row of four sits at -1.5, -0.5, 0.5 and 1.5
      // pitches.
      cell.x = w / 2 + (b - (n - 1) / 2.0) * kCellPitch * s;
      cell.y = d + kRowPitch * m * s;
      cell.iconSize = kIconHalf / kGuideEntries[index].reach * s;
      cell.nameY = d + (kRowPitch * m + kNameOffset) * s;
      cell.hitLeft = cell.x - kCellPitch / 2 * s;
      cell.hitRight = cell.x + kCellPitch / 2 * s;
      // Boxes touch sideways but leave 5 units between rows, from 62.3 to 67.3 below an icon
      // centre, and a point there hits no cell.
      cell.hitTop = d + (kRowPitch * m - kIconHalf - 6) * s;
      cell.hitBottom = d + (kRowPitch * m + kNameOffset + 9) * s;
      l.cells.push_back(cell);
    }
  }
  l.nameSize = std::max(9 * pixelScale, 11 * s);
  for (int k = 0; k < 2; ++k) l.lessonY[k] = d - (kLessonOffset + (1 - k) * kLessonPitch) * s;
  l.lessonSize = std::max(10 * pixelScale, 12 * s);
  l.lineY = d + ((rows - 1) * kRowPitch + kLineOffset) * s;
  l.lineSize = std::max(11 * pixelScale, 13 * s);
  l.lineMaxWidth = w - 48 * s;
  l.backX = std::max(kBackHalf * s + 8, w / 2 - kCellPitch * l.perRow / 2 * s + kBackHalf * s);
  l.backY = l.lessonY[0];
  l.backRadius = std::max(19 * pixelScale, kBackHalf * s);
  return l;
}

std::size_t guideIndex(std::string_view id) {
  for (std::size_t i = 0; i < kGuideEntries.size(); ++i) {
    if (kGuideEntries[i].id == id) return i;
  }
  return 0;
}

std::optional<GuideTarget> guideHit(double x, double y, double width, double height, double pixelScale) {
  const GuideLayout l = GuideLayout::compute(width, height, pixelScale);
  if (std::hypot(x - l.backX, y - l.backY) <= l.backRadius) return kGuideBack;
  for (const GuideCell& cell : l.cells) {
    if (x >= cell.hitLeft && x <= cell.hitRight && y >= cell.hitTop && y <= cell.hitBottom) {
      return GuideTarget{GuideControl::Entry, cell.id};
    }
  }
  return std::nullopt;
}

std::string guideStep(std::string_view chosen, int dx, int dy, double width, double height,
                      double pixelScale) {
  const GuideLayout l = GuideLayout::compute(width, height, pixelScale);
  const int count = static_cast<int>(kGuideEntries.size());
  const int i = static_cast<int>(guideIndex(chosen));
  // Only the signs of dx and dy count, not their size. With a top row of 5, down from index 2
  // gives 7.
  const int next = i + sign(dx) + sign(dy) * l.rowCounts.front();
  // In C++ the remainder of a negative number is not positive, hence the second wrap: up from
  // index 0 gives -5, which becomes 8 of 13.
  return std::string(kGuideEntries[((next % count) + count) % count].id);
}

}  // namespace podem
