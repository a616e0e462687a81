/*
 * Formats places and run times as short strings, with no state kept between calls.
 */
#include "render/screens/hall_text.h"

#include <cmath>
#include <cstdio>

namespace podem {

std::string placeOrdinal(long n) {
  // Remainders are made non-negative because % keeps the sign in C++. 112 gives 12, hence 112TH
  // and not 112ND.
  long tens = ((n % 100) + 100) % 100;
  if (tens >= 11 && tens <= 13) return std::to_string(n) + "TH";
  static constexpr const char* kSuffix[10] = {"TH", "ST", "ND", "RD", "TH", "TH", "TH", "TH", "TH", "TH"};
  return std::to_string(n) + kSuffix[((n % 10) + 10) % 10];
}

std::string formatClock(double seconds) {
  double whole = std::isfinite(seconds) ? std::floor(seconds) : 0.0;
  long s = whole > 0 ? static_cast<long>(whole) : 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
  return buffer;
}

}  // namespace podem
