// JSON writing shared by every stored and sent document: integral numbers are written without a
// fraction ("5", not "5.0"), everything else in the shortest form that reads back to the same
// double, and text that is not valid UTF-8 (a seed typed on the command line) never fails.
#pragma once

#include "sim/telemetry_event.h"

namespace podem {

// An integer JSON value when the double is integral and exactly representable, else the double.
JsonValue jsonNumber(double value);

// A copy in which every floating-point number that is integral has become an integer.
JsonValue withIntegralNumbers(const JsonValue& value);

// The text of a document; indent -1 gives the compact form. Invalid UTF-8 becomes U+FFFD.
std::string jsonText(const JsonValue& value, int indent = -1);

}  // namespace podem
