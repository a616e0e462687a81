#pragma once
// HudLayout: sizes and rows of the HUD inside the innermost orbit, all fractions of its pixel radius,
// and the slots of the timed power-up rings. Pure; used by the HUD drawing.
#include <string_view>
#include <vector>

namespace podem {

struct HudRow {
  std::string_view name;  // "reverse", "graze", "score", "best", "fire"
  double offset = 0;      // pixels from the centre, downward positive
  double height = 0;
  double maxWidth = 0;  // the usable circle's chord at the row's far edge
};

struct HudLayout {
  double radius = 1;  // innermost orbit radius in pixels, at least 1
  double usableRadius = 0;
  double scoreFont = 0;
  double bestFont = 0;
  double labelFont = 0;
  double heatFont = 0;
  double heatBarHeight = 0;
  bool showLabels = false;
  bool showBest = false;

  static HudLayout forRadius(double innermostRadius);

  // The rows present, top to bottom.
  std::vector<HudRow> rows(bool reverse, bool graze, bool fire) const;
  HudRow row(std::string_view name) const;

  double ringWidth() const;
  // Ring slots: resonance 0, slow motion 1, fire 2, bolt 3, rush 4.
  double ringRadius(int slot) const;
};

}  // namespace podem
