/*
 * Serialises a JSON tree by recursing through its containers and appending to one string.
 * Floating-point values are split into digits and a decimal exponent, then written in plain or
 * exponent notation; strings and object keys share one escaping routine. Other scalars are left to
 * the library.
 */
#include "core/json_text.h"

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

// Needs a finite, positive magnitude. 1500 prints as "1.5e+03", giving digits "15" and exponent 4,
// since 0.15 × 10^4 = 1500.
DecimalDigits shortestDigits(double magnitude) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
  // to_chars writes no terminator, so this copy gives atoi a terminated string.
  const std::string text(buffer.data(), result.ptr);
  const auto e = text.find('e');
  DecimalDigits out;
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits += c;
  }
  out.exponent = std::atoi(text.c_str() + e + 1) + 1;
  return out;
}

std::string exponentForm(const DecimalDigits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  // Scientific notation puts one digit before the point, so its exponent is one less than the
  // stored one.
  const int exponent = d.exponent - 1;
  return text + "e" + (exponent >= 0 ? "+" : "-") + std::to_string(std::abs(exponent));
}

// Three cases by point position: 1500 (n = 4) pads zeros after "15", 2.5 (n = 1) splits the
// digits, 0.05 (n = -1) puts one zero before "5".
std::string plainForm(const DecimalDigits& d) {
  const int k = static_cast<int>(d.digits.size());
  const int n = d.exponent;
  if (n >= k) return d.digits + std::string(static_cast<std::size_t>(n - k), '0');
  if (n > 0)
    return d.digits.substr(0, static_cast<std::size_t>(n)) + "." +
           d.digits.substr(static_cast<std::size_t>(n));
  return "0." + std::string(static_cast<std::size_t>(-n), '0') + d.digits;
}

// The replace handler keeps dump from throwing on invalid UTF-8.
std::string stringText(const std::string& text) {
  return JsonValue(text).dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

class JsonWriter {
 public:
  explicit JsonWriter(int indent) : indent_(indent) {}

  void write(const JsonValue& value, int depth) {
    if (value.is_object()) {
      writeContainer('{', '}', value.items(), depth, [&](const auto& member) {
        out += stringText(member.key()) + (indent_ < 0 ? ":" : ": ");
        write(member.value(), depth + 1);
      });
    } else if (value.is_array()) {
      writeContainer('[', ']', value, depth, [&](const JsonValue& element) { write(element, depth + 1); });
    } else if (value.is_number_float()) {
      out += formatJsonNumber(value.get<double>());
    } else if (value.is_string()) {
      out += stringText(value.get_ref<const std::string&>());
    } else {
      out += value.dump();
    }
  }

  std::string out;

 private:
  template <typename Range, typename WriteElement>
  void writeContainer(char open, char close, const Range& range, int depth, WriteElement writeElement) {
    out += open;
    bool empty = true;
    for (const auto& element : range) {
      // The comma goes before each element but the first, so none trails.
      out += empty ? "" : ",";
      newLine(depth + 1);
      writeElement(element);
      empty = false;
    }
    // An empty container stays "{}" or "[]" even when indenting.
    if (!empty) newLine(depth);
    out += close;
  }

  void newLine(int depth) {
    if (indent_ < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth * indent_), ' ');
  }

  int indent_;
};

}  // namespace

std::string formatJsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  // Also catches -0.0, which is therefore written without a sign.
  if (value == 0) return "0";
  const DecimalDigits d = shortestDigits(std::abs(value));
  // The stored exponent is one above the scientific one: 1e20 has 21 and stays plain, 1e21 has 22
  // and does not; 1e-6 has -5 and stays plain, 1e-7 has -6 and does not.
  const bool plain = d.exponent > kMinPlainExponent && d.exponent <= kMaxPlainExponent;
  return (value < 0 ? "-" : "") + (plain ? plainForm(d) : exponentForm(d));
}

std::string jsonText(const JsonValue& value, int indent) {
  JsonWriter writer(indent);
  writer.write(value, 0);
  return writer.out;
}

}  // namespace podem
