#pragma once
// Texts of the hall screens: place ordinals ("1ST", "112TH") and run clocks ("75:03").
#include <string>

namespace podem {

std::string placeOrdinal(long n);
std::string formatClock(double seconds);

}  // namespace podem
