/*
 * Turns colour text into channels by trying one notation after another. CssColor::parse
 * lower-cases and trims the text, then reads it as hex if it starts with '#', looks it up among
 * the names, and finally tries rgb() or rgba(). The helpers work on views into that normalised
 * string, which parse keeps alive until they return. A failure in any piece rejects the whole
 * text, so no partly filled colour comes out.
 */
#include "engine/css_color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace podem {
namespace {

struct NamedColor {
  std::string_view name;
  CssColor color;
};

constexpr std::array<NamedColor, 9> kNamedColors{{
    {"transparent", {0, 0, 0, 0}},
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"gray", {128 / 255.0, 128 / 255.0, 128 / 255.0, 1}},
    {"grey", {128 / 255.0, 128 / 255.0, 128 / 255.0, 1}},
}};

std::string normalised(std::string_view text) {
  std::string out;
  for (char ch : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const auto first = out.find_first_not_of(" \t\n\r");
  if (first == std::string::npos) return {};
  const auto last = out.find_last_not_of(" \t\n\r");
  return out.substr(first, last - first + 1);
}

// Handles lower case only, which is enough because parse normalises the text first; -1 marks any
// other character.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

std::optional<CssColor> parseHex(std::string_view digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const std::size_t width = n <= 4 ? 1 : 2;
  // Alpha starts at 255, so the three- and six-digit forms come out opaque.
  std::array<double, 4> channels{0, 0, 0, 255};
  for (std::size_t i = 0; i < n / width; ++i) {
    int value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const int digit = hexDigit(digits[i * width + k]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // A single digit counts as if written twice: "8" gives 8 * 17 = 136, the same as "88".
    channels[i] = width == 1 ? value * 17 : value;
  }
  return CssColor{channels[0] / 255, channels[1] / 255, channels[2] / 255, channels[3] / 255};
}

// One channel: a number, or a percentage of `full`.
std::optional<double> parseChannel(std::string_view token, double full) {
  bool percent = !token.empty() && token.back() == '%';
  if (percent) token.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The number must use up the whole token, so "12px" is refused, as is the empty token a lone "%"
  // leaves.
  if (error != std::errc() || end != token.data() + token.size() || token.empty()) return std::nullopt;
  return percent ? value / 100.0 * full : value;
}

// Separators are interchangeable and runs of them collapse: "255, 0, 0 / 50%" gives four tokens.
std::vector<std::string_view> splitArguments(std::string_view body) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && (body[i] == ' ' || body[i] == ',' || body[i] == '/')) ++i;
    const std::size_t start = i;
    while (i < body.size() && body[i] != ' ' && body[i] != ',' && body[i] != '/') ++i;
    if (i > start) out.push_back(body.substr(start, i - start));
  }
  return out;
}

std::optional<CssColor> parseFunctional(std::string_view text) {
  const auto open = text.find('(');
  if (open == std::string_view::npos || text.back() != ')') return std::nullopt;
  const std::string_view name = text.substr(0, open);
  if (name != "rgb" && name != "rgba") return std::nullopt;
  // The closing parenthesis lies after `open`, so the length cannot go below zero; for "rgb()" it
  // is 5 - 3 - 2 = 0.
  const auto args = splitArguments(text.substr(open + 1, text.size() - open - 2));
  if (args.size() != 3 && args.size() != 4) return std::nullopt;
  std::array<double, 4> channels{0, 0, 0, 1};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool alpha = i == 3;
    const auto value = parseChannel(args[i], alpha ? 1.0 : 255.0);
    if (!value) return std::nullopt;
    // Out-of-range values are pulled in rather than refused: 300 becomes 255. Alpha is already in
    // 0…1, so it is not divided below.
    channels[i] = std::clamp(*value, 0.0, alpha ? 1.0 : 255.0);
  }
  return CssColor{channels[0] / 255, channels[1] / 255, channels[2] / 255, channels[3]};
}

}  // namespace

std::optional<CssColor> CssColor::parse(std::string_view text) {
  const std::string s = normalised(text);
  if (s.empty()) return std::nullopt;
  if (s.front() == '#') return parseHex(std::string_view(s).substr(1));
  for (const auto& named : kNamedColors) {
    if (named.name == s) return named.color;
  }
  return parseFunctional(s);
}

}  // namespace podem
