/*
 * Reads a font string word by word from the left. Words before the first pixel size set style and
 * weight, and whatever follows the size becomes the family list unsplit. CssFont::toString writes
 * the parts back in that order, so a parsed font survives the round trip.
 */
#include "engine/css_font.h"

#include <charconv>
#include <cmath>

namespace podem {
namespace {

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

std::optional<double> parseNumber(std::string_view token) {
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// A pixel size such as "24px" or "24px/1.2" (the line height is irrelevant on a canvas).
std::optional<double> parseSize(std::string_view token) {
  // Without a slash, find returns npos and substr keeps the whole token.
  token = token.substr(0, token.find('/'));
  if (token.size() < 3 || token.substr(token.size() - 2) != "px") return std::nullopt;
  const auto value = parseNumber(token.substr(0, token.size() - 2));
  // Written as !(value > 0) so that NaN is refused along with zero and negative sizes.
  if (!value || !(*value > 0) || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Style and weight words before the size; false for anything else.
bool applyModifier(std::string_view token, CssFont& font) {
  if (token == "italic" || token == "oblique") {
    font.italic = true;
  } else if (token == "bold") {
    font.weight = 700;
  } else if (token != "normal") {
    const auto weight = parseNumber(token);
    if (!weight || *weight < 1 || *weight > 1000) return false;
    font.weight = static_cast<int>(*weight);
  }
  return true;
}

std::string formatNumber(double value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same value, such as "24" or "12.5".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<CssFont> CssFont::parse(std::string_view text) {
  CssFont font;
  std::string_view rest = trimmed(text);
  while (!rest.empty()) {
    const auto gap = rest.find(' ');
    const std::string_view token = rest.substr(0, gap);
    rest = gap == std::string_view::npos ? std::string_view{} : trimmed(rest.substr(gap));
    if (const auto size = parseSize(token)) {
      // A size with no family after it is not a font.
      if (rest.empty()) return std::nullopt;
      font.sizePx = *size;
      font.family = std::string(rest);
      return font;
    }
    // An unknown word before the size rejects the whole text, so "heavy 24px Inter" gives nothing.
    if (!applyModifier(token, font)) return std::nullopt;
  }
  return std::nullopt;
}

std::string CssFont::toString() const {
  std::string out = italic ? "italic " : "";
  // Weight 400 is left out because parse starts from it.
  if (weight != 400) out += std::to_string(weight) + " ";
  return out + formatNumber(sizePx) + "px " + family;
}

}  // namespace podem
