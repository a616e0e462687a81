// CssColor: a colour as the drawing surface reads it from text — "#rgb", "#rrggbb", "#rrggbbaa",
// "rgb(r, g, b)", "rgba(r, g, b, a)" (commas or blanks, percentages allowed), "transparent" and a few
// names. Channels are kept unpremultiplied in 0…1. Used by every Canvas backend and by gradients.
#pragma once

#include <optional>
#include <string_view>

namespace podem {

struct CssColor {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double a = 1.0;

  // Nothing for text that is not a colour; callers keep their previous colour then, as a canvas does.
  static std::optional<CssColor> parse(std::string_view text);

  friend bool operator==(const CssColor&, const CssColor&) = default;
};

}  // namespace podem
