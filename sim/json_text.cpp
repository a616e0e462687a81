/*
 * Builds JSON text by walking a value recursively, formatting floating-point numbers itself and
 * leaving strings, integers, booleans and null to the value's own dump. A float becomes its
 * shortest digits and a decimal exponent, and the exponent then picks plain or exponent form.
 */
#include "sim/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace podem {
namespace {

// Largest and smallest decimal exponents written without an exponent part.
constexpr int kMaxPlainExponent = 21;
constexpr int kMinPlainExponent = -6;

struct DecimalDigits {
  std::string digits;  // significant digits, no leading zeros
  int exponent = 0;    // value = 0.digits × 10^exponent
};

// Expects a finite value above zero. With no precision given, to_chars writes the fewest digits
// that read back exactly: 1.5e-07 becomes digits "15" with exponent -6, that is 0.15 × 10^-6.
DecimalDigits shortestDigits(double magnitude) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
  const std::string text(buffer.data(), result.ptr);
  const auto e = text.find('e');
  DecimalDigits out;
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits += c;
  }
  // The 1 added moves the point from after the first digit to before it.
  out.exponent = std::atoi(text.c_str() + e + 1) + 1;
  return out;
}

std::string exponentForm(const DecimalDigits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int exponent = d.exponent - 1;
  return text + "e" + (exponent >= 0 ? "+" : "-") + std::to_string(std::abs(exponent));
}

// Digits "15" give 150 with exponent 3, 1.5 with exponent 1 and 0.015 with exponent -1.
std::string plainForm(const DecimalDigits& d) {
  const int k = static_cast<int>(d.digits.size());
  const int n = d.exponent;
  if (n >= k) return d.digits + std::string(static_cast<std::size_t>(n - k), '0');
  if (n > 0)
    return d.digits.substr(0, static_cast<std::size_t>(n)) + "." +
           d.digits.substr(static_cast<std::size_t>(n));
  return "0." + std::string(static_cast<std::size_t>(-n), '0') + d.digits;
}

void appendJson(const JsonValue& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out += ',';
      first = false;
      // Dumping the key as a JSON string adds its quotes and escapes.
      out += JsonValue(key).dump() + ':';
      appendJson(member, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ',';
      appendJson(value[i], out);
    }
    out += ']';
  } else if (value.is_number_float()) {
    out += formatJsonNumber(value.get<double>());
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string formatJsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  // Negative zero also compares equal to 0, so it loses its sign here.
  if (value == 0) return "0";
  const DecimalDigits d = shortestDigits(std::abs(value));
  // The stored exponent is one above the scientific one: 1e20 is stored as 21 and stays plain,
  // 1e21 as 22 does not; 1e-6 is stored as -5 and stays plain, 1e-7 as -6 does not.
  const bool plain = d.exponent > kMinPlainExponent && d.exponent <= kMaxPlainExponent;
  return (value < 0 ? "-" : "") + (plain ? plainForm(d) : exponentForm(d));
}

std::string toJsonText(const JsonValue& value) {
  std::string out;
  appendJson(value, out);
  return out;
}

}  // namespace podem
