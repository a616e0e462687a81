/*
 * Turns colour texts into channel values, works on them as doubles and writes them back as text,
 * so rounding happens once, at the very end. Colour channels run from 0 to 255, but alpha from 0
 * to 1. mixHex and hexWithAlpha go straight to the hex reader and need a text with a leading "#";
 * the other entry points choose the reader by the first character.
 */
#include "render/shared/colour_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace podem {
namespace {

double roundHalfUp(double x) {
  return std::floor(x + 0.5);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

Rgba parseHex(std::string_view hex) {
  // The first character is dropped without being checked, and substr(1) throws on an empty text,
  // which is why parseColour tests for empty before coming here.
  std::string_view digits = hex.substr(1);
  auto channel = [&](std::size_t i, std::size_t width) -> double {
    if (i + width > digits.size()) return 0;
    // Multiplying by 17 doubles the digit: "f" gives 15 * 17 = 255, the same as "ff".
    if (width == 1) return hexDigit(digits[i]) * 17;
    return hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1]);
  };
  // Three digits mean one per channel; every other length is read in pairs, and digits after the
  // sixth are ignored.
  std::size_t width = digits.size() == 3 ? 1 : 2;
  return {channel(0, width), channel(width, width), channel(2 * width, width), 1};
}

// Reads the comma-separated numbers inside "rgb(...)" / "rgba(...)".
Rgba parseFunctional(std::string_view text) {
  std::array<double, 4> values{0, 0, 0, 1};
  std::size_t open = text.find('(');
  std::size_t pos = open == std::string_view::npos ? text.size() : open + 1;
  for (std::size_t i = 0; i < values.size() && pos < text.size(); ++i) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    values[i] = error == std::errc() ? value : (i == 3 ? 1.0 : 0.0);
    // After a failed read, end still points at the start of the value, so the search passes over
    // the unreadable text and the next channel keeps its place.
    std::size_t comma = text.find(',', static_cast<std::size_t>(end - text.data()));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return {values[0], values[1], values[2], values[3]};
}

std::string twoHex(double channel) {
  char buffer[8];
  int value = static_cast<int>(roundHalfUp(channel));
  // Clamping keeps the result at two digits even when a mix ratio outside 0…1 pushes the channel
  // out of range.
  value = value < 0 ? 0 : (value > 255 ? 255 : value);
  std::snprintf(buffer, sizeof buffer, "%02x", value);
  return buffer;
}

double mixChannel(double a, double b, double t) {
  return a + (b - a) * t;
}

}  // namespace

Rgba parseColour(std::string_view colour) {
  if (!colour.empty() && colour.front() == '#') return parseHex(colour);
  return parseFunctional(colour);
}

std::string formatAlpha(double alpha) {
  // For example, 0.12345 becomes floor(123.45 + 0.5) / 1000 = 0.123.
  double rounded = roundHalfUp(alpha * 1000.0) / 1000.0;
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string formatRgba(const Rgba& c) {
  // Channels are rounded but not clamped here, unlike in twoHex.
  auto channel = [](double v) { return std::to_string(static_cast<long>(roundHalfUp(v))); };
  return "rgba(" + channel(c.r) + ", " + channel(c.g) + ", " + channel(c.b) + ", " + formatAlpha(c.a) + ")";
}

std::string mixHex(std::string_view a, std::string_view b, double t) {
  Rgba x = parseHex(a);
  Rgba y = parseHex(b);
  return "#" + twoHex(mixChannel(x.r, y.r, t)) + twoHex(mixChannel(x.g, y.g, t)) +
         twoHex(mixChannel(x.b, y.b, t));
}

std::string hexWithAlpha(std::string_view hex, double alpha) {
  Rgba c = parseHex(hex);
  c.a = alpha;
  return formatRgba(c);
}

std::string mixRgba(std::string_view a, std::string_view b, double t) {
  Rgba x = parseColour(a);
  Rgba y = parseColour(b);
  return formatRgba(
      {mixChannel(x.r, y.r, t), mixChannel(x.g, y.g, t), mixChannel(x.b, y.b, t), mixChannel(x.a, y.a, t)});
}

std::string withAlpha(std::string_view colour, double alpha) {
  Rgba c = parseColour(colour);
  c.a = alpha;
  return formatRgba(c);
}

std::array<double, 3> rgbaToUnit(std::string_view colour) {
  Rgba c = parseColour(colour);
  return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

}  // namespace podem
