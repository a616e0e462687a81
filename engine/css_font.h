// CssFont: a font as the drawing surface reads it from text, e.g. "700 24px Inter, system-ui,
// sans-serif" — optional style ("italic"), optional weight (100…900, "normal", "bold"), a pixel
// size and a family list. Canvas backends turn it into a real face; game text always uses the
// family list "Inter, system-ui, sans-serif".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace podem {

struct CssFont {
  bool italic = false;
  int weight = 400;
  double sizePx = 10.0;
  std::string family = "sans-serif";

  // Nothing for text that is not a font; callers keep their previous font then, as a canvas does.
  static std::optional<CssFont> parse(std::string_view text);
  // The canonical text form, e.g. "italic 700 24px Inter, sans-serif".
  std::string toString() const;

  friend bool operator==(const CssFont&, const CssFont&) = default;
};

}  // namespace podem
