// Font texts as the drawing surface takes them ("600 12.5px Inter, system-ui, sans-serif"): every
// layer that writes text builds its font here, with the sizes rounded to a tenth of a pixel, so
// the same size always reads the same font.
#pragma once

#include <string>
#include <string_view>

namespace podem {

inline constexpr std::string_view kInterFamily = "Inter, system-ui, sans-serif";

std::string fontText(int weight, double px, std::string_view family = kInterFamily);

}  // namespace podem
