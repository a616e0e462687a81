#pragma once
// NoticeLine: draws the transient one-line notice near the bottom of the surface (or at a given
// baseline), rising in with an underline. Used by the arena frame and the menu and card screens.
#include <optional>

#include "engine/canvas.h"
#include "render/shared/screen_state.h"

namespace podem {

class NoticeLine {
 public:
  static void draw(Canvas& c, const std::optional<NoticeView>& notice, double width, double height,
                   std::optional<double> baseline = std::nullopt);
};

}  // namespace podem
