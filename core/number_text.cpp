#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

namespace podem {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view text, size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

// Whether a number too far from 1 for a double is huge (else it is tiny): its decimal magnitude
// is the exponent plus the count of significant integer digits, or minus the fraction's
// leading zeros when the integer part is zero.
bool isHuge(std::string_view number) {
  size_t e = number.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc()) {
      exponent = LLONG_MAX / 2;  // an exponent this long decides alone
    }
    if (negative) exponent = -exponent;
  }
  std::string_view mantissa = number.substr(0, e);
  std::string_view whole = mantissa.substr(0, mantissa.find('.'));
  size_t firstSignificant = whole.find_first_not_of('0');
  if (firstSignificant != std::string_view::npos)
    return exponent + static_cast<long long>(whole.size() - firstSignificant) > 0;
  std::string_view fraction = mantissa.substr(std::min(whole.size() + 1, mantissa.size()));
  return exponent - static_cast<long long>(fraction.find_first_not_of('0')) > 0;
}

// Converts an already matched digits[.digits][e[sign]digits] text and applies the sign.
std::optional<double> convert(std::string_view number, bool negative) {
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    value = isHuge(number) ? HUGE_VAL : 0.0;
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// Skips leading white space and one sign; returns the rest and whether it was negative.
std::pair<std::string_view, bool> stripSign(std::string_view text) {
  while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return {text, negative};
}

}  // namespace

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::optional<double> readLeadingInteger(std::string_view text) {
  auto [rest, negative] = stripSign(text);
  size_t end = skipDigits(rest, 0);
  if (end == 0) return std::nullopt;
  return convert(rest.substr(0, end), negative);
}

std::optional<double> readLeadingDecimal(std::string_view text) {
  auto [rest, negative] = stripSign(text);
  size_t integerEnd = skipDigits(rest, 0);
  size_t end = integerEnd;
  if (end < rest.size() && rest[end] == '.') end = skipDigits(rest, end + 1);
  bool hasDigits = integerEnd > 0 || end > integerEnd + 1;
  if (!hasDigits) return std::nullopt;
  if (end < rest.size() && (rest[end] == 'e' || rest[end] == 'E')) {
    size_t exponent = end + 1;
    if (exponent < rest.size() && (rest[exponent] == '+' || rest[exponent] == '-')) ++exponent;
    size_t exponentEnd = skipDigits(rest, exponent);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  return convert(rest.substr(0, end), negative);
}

std::optional<long long> readWholeNumber(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end || value < 0) return std::nullopt;
  return value;
}

}  // namespace podem
