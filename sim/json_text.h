// JSON text as the game prints it: numbers in the shortest form that reads back to the same
// double, written the way a web runtime writes them (integral values without a fraction,
// exponents only beyond 1e21 or below 1e-6). Used for printed events, the headless runner's
// output and anywhere else a number is written as text.
#pragma once

#include <string>

#include "sim/telemetry_event.h"

namespace podem {

// "2", "0.1", "1e+21", "1.5e-7"; non-finite values give "null" as JSON writers do.
std::string formatJsonNumber(double value);

// Compact JSON (no spaces), members in stored order, numbers through formatJsonNumber.
std::string toJsonText(const JsonValue& value);

}  // namespace podem
