#pragma once
// Colour texts in the two forms the drawing surface accepts ("#rrggbb" and "rgba(r, g, b, a)"):
// mixing and formatting with the exact rounding the theme relies on. Used by the palette and every layer.
#include <array>
#include <string>
#include <string_view>

namespace podem {

struct Rgba {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;
};

// Parses "#rgb", "#rrggbb", "rgb(r, g, b)" or "rgba(r, g, b, a)"; unreadable channels read as 0, a missing
// alpha as 1.
Rgba parseColour(std::string_view colour);
// Writes "rgba(r, g, b, a)" with integer channels rounded half up and alpha to three decimals, shortest form.
std::string formatRgba(const Rgba& colour);
// A number rounded to three decimals in its shortest text form (0.5, 1, 0.123).
std::string formatAlpha(double alpha);

std::string mixHex(std::string_view a, std::string_view b, double t);
std::string hexWithAlpha(std::string_view hex, double alpha);
std::string mixRgba(std::string_view a, std::string_view b, double t);
// The same colour with its alpha replaced.
std::string withAlpha(std::string_view colour, double alpha);
std::array<double, 3> rgbaToUnit(std::string_view colour);

}  // namespace podem
