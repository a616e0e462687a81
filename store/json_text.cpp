#include "store/json_text.h"

#include <cmath>
#include <cstdint>

namespace podem {

JsonValue jsonNumber(double value) {
  // 2^53: beyond it not every integer is a double, and the double form is already exact.
  constexpr double kExactLimit = 9007199254740992.0;
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExactLimit) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

JsonValue withIntegralNumbers(const JsonValue& value) {
  if (value.is_number_float()) return jsonNumber(value.get<double>());
  if (!value.is_structured()) return value;
  JsonValue copy = value;
  for (auto& member : copy) member = withIntegralNumbers(member);
  return copy;
}

std::string jsonText(const JsonValue& value, int indent) {
  return value.dump(indent, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace podem
