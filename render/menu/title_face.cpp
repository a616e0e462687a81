/*
 * Holds the line glyphs as segment lists and places them side by side to make a text. A text is
 * split into UTF-8 characters, each is looked up in a table built on first use, and the result
 * keeps pointers into that table. The lean is not applied to the points here; the width just
 * reserves room for it.
 */
#include "render/menu/title_face.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace podem {
namespace {

// Seven-segment strokes in a box 3 wide with the middle bar at 2.4.
FaceSegment segment(char name) {
  // Bars run a, b, c, d, e, f from the top clockwise, with y growing downward; any other letter
  // gives the middle bar.
  switch (name) {
    case 'a':
      return {0, 0, 3, 0};
    case 'b':
      return {3, 0, 3, 2.4};
    case 'c':
      return {3, 2.4, 3, 5};
    case 'd':
      return {0, 5, 3, 5};
    case 'e':
      return {0, 2.4, 0, 5};
    case 'f':
      return {0, 0, 0, 2.4};
    default:
      return {0, 2.4, 3, 2.4};  // 'g'
  }
}

FaceGlyph sevenSegment(std::string_view names) {
  FaceGlyph glyph{3, {}};
  for (char name : names) glyph.segments.push_back(segment(name));
  return glyph;
}

// Copied glyphs need their source filled in first: "1" copies "I" and "S" copies "5". The
// transparent std::less<> allows lookups by string_view without building a string.
std::map<std::string, FaceGlyph, std::less<>> buildGlyphs() {
  std::map<std::string, FaceGlyph, std::less<>> g;
  g["\xE2\x96\xB6"] = {3.7, {{0, 0.7, 3.1, 2.5}, {3.1, 2.5, 0, 4.3}, {0, 4.3, 0, 0.7}}};
  g["O"] = {3, {{0, 0, 3, 0}, {3, 0, 3, 5}, {3, 5, 0, 5}, {0, 5, 0, 0}}};
  g["R"] = {3, {{0, 0, 0, 5}, {0, 0, 3, 0}, {3, 0, 3, 2.4}, {0, 2.4, 3, 2.4}, {1.5, 2.4, 3, 5}}};
  g["B"] = {3, {{0, 0, 0, 5}, {0, 0, 3, 0}, {3, 0, 3, 2.4}, {0, 2.4, 3, 2.4}, {3, 2.4, 3, 5}, {0, 5, 3, 5}}};
  g["I"] = {0.7, {{0.35, 0, 0.35, 5}}};
  g["1"] = g["I"];
  g["T"] = {3, {{0, 0, 3, 0}, {1.5, 0, 1.5, 5}}};
  g["3"] = {3, {{0.35, 0, 3, 0}, {3, 0, 3, 2.4}, {1.15, 2.4, 3, 2.4}, {3, 2.4, 3, 5}, {0.35, 5, 3, 5}}};
  g[" "] = {1.3, {}};
  g["0"] = sevenSegment("abcdef");
  g["2"] = sevenSegment("abged");
  g["4"] = sevenSegment("fgbc");
  g["5"] = sevenSegment("afgcd");
  g["S"] = g["5"];
  g["6"] = sevenSegment("afgecd");
  g["7"] = sevenSegment("abc");
  g["8"] = sevenSegment("abcdefg");
  g["9"] = sevenSegment("abcdfg");
  g["P"] = {3, {{0, 0, 0, 5}, segment('a'), segment('b'), segment('g')}};
  g["A"] = sevenSegment("abcefg");
  g["U"] = {3, {{0, 0, 0, 5}, {0, 5, 3, 5}, {3, 5, 3, 0}}};
  g["E"] = sevenSegment("adefg");
  g["D"] = {3, {{0, 0, 0, 5}, {0, 0, 2, 0}, {2, 0, 3, 1}, {3, 1, 3, 4}, {3, 4, 2, 5}, {2, 5, 0, 5}}};
  g["G"] = {3, {{0, 0, 3, 0}, {0, 0, 0, 5}, {0, 5, 3, 5}, {3, 5, 3, 2.4}, {3, 2.4, 1.5, 2.4}}};
  g["M"] = {3, {{0, 5, 0, 0}, {0, 0, 1.5, 2.4}, {1.5, 2.4, 3, 0}, {3, 0, 3, 5}}};
  g["V"] = {3, {{0, 0, 1.5, 5}, {1.5, 5, 3, 0}}};
  g["."] = {0.7, {{0.35, 4.55, 0.35, 5}}};
  return g;
}

// Splits UTF-8 text into its characters (a malformed byte stands alone).
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE2 starts three bytes, and a stray continuation byte such
    // as 0x96 counts as one. The min below cuts a character that the text's end leaves incomplete.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    length = std::min(length, text.size() - i);
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

const FaceGlyph& TitleFace::glyph(std::string_view character) {
  // Built once and not changed afterwards, so the returned references and the pointers in FaceText
  // stay valid.
  static const auto glyphs = buildGlyphs();
  const auto found = glyphs.find(character);
  if (found == glyphs.end()) {
    throw std::invalid_argument("the square title face has no glyph for \"" + std::string(character) + "\"");
  }
  return found->second;
}

// "PO" puts P at 0 and O at 3.85, and its width is 6.85 + 1.4 = 8.25: the gap after the last glyph
// is left out and the lean of its top added. Empty text has a width of 1.4.
FaceText TitleFace::layoutText(std::string_view text) {
  FaceText laid;
  double offset = 0;
  double last = 0;
  for (auto& character : characters(text)) {
    const FaceGlyph& g = glyph(character);
    laid.glyphs.push_back({character, offset, &g});
    last = offset + g.advance;
    offset = last + kGap;
  }
  laid.width = last + kLean;
  return laid;
}

}  // namespace podem
