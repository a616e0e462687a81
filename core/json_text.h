// JSON text, the one writer for everything the game prints, stores or sends. Numbers take the
// shortest form that reads back to the same double, written the way a web runtime writes them
// (integral values without a fraction, exponents only from 1e21 or below 1e-6), so printed events
// and stored documents agree digit for digit. Text that is not valid UTF-8 (a seed typed on the
// command line) is written with U+FFFD in place of the broken bytes instead of failing.
#pragma once

#include <string>

#include "core/telemetry_event.h"

namespace podem {

// "2", "0.1", "1e+21", "1.5e-7"; non-finite values give "null" as JSON writers do.
std::string formatJsonNumber(double value);

// Members in stored order, numbers through formatJsonNumber. indent -1 gives the compact form (no
// spaces); otherwise one member or element per line, nested `indent` spaces deeper each level,
// with ": " between a key and its value.
std::string jsonText(const JsonValue& value, int indent = -1);

}  // namespace podem
