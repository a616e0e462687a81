// TitleFace: the square, slanted line face of the title, the overlay words and the version mark.
// A glyph is a list of straight segments in a cell 5 units high (y downward) with an advance;
// text is laid out glyph after glyph with a gap of 0.85, and every point leans right by
// (5 − y) × 0.28 when drawn. Only the program's own texts are laid out, so a missing glyph is a
// programming fault and throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace podem {

struct FaceSegment {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

struct FaceGlyph {
  double advance = 0;
  std::vector<FaceSegment> segments;
};

struct PlacedGlyph {
  std::string character;  // UTF-8
  double offset = 0;      // face units from the text's left
  const FaceGlyph* glyph = nullptr;
};

struct FaceText {
  std::vector<PlacedGlyph> glyphs;
  double width = 0;
  double height = 5;
};

class TitleFace {
 public:
  static constexpr double kHeight = 5;
  static constexpr double kGap = 0.85;
  static constexpr double kSlant = 0.28;
  static constexpr double kLean = 1.4;  // how far the top leans right: 5 × 0.28
  static constexpr double kStroke = 0.6;

  // Throws std::invalid_argument("the square title face has no glyph for \"<c>\"").
  static const FaceGlyph& glyph(std::string_view character);
  static FaceText layoutText(std::string_view text);
  // The slanted x of a face point.
  static double slantX(double x, double y) { return x + (kHeight - y) * kSlant; }
};

}  // namespace podem
