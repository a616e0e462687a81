// Number reading as the game does it everywhere it reads typed or stored text: the leading number
// of a text, after optional white space and a sign, ignoring whatever follows ("3x" reads 3).
// Launch parameters, stored settings and the command-line tools all read numbers this way.
#pragma once

#include <optional>
#include <string_view>

namespace podem {

// Space, tab, line feed, carriage return, form feed or vertical tab.
bool isAsciiSpace(char c);

// Leading base-10 integer after optional white space and sign ("3x" gives 3, "x3" absent).
// Very long digit runs give large or infinite values; callers apply their own ranges.
std::optional<double> readLeadingInteger(std::string_view text);

// Leading decimal number after optional white space and sign, with optional fraction and
// exponent ("2.5e1px" gives 25, ".5" gives 0.5, "abc" absent).
std::optional<double> readLeadingDecimal(std::string_view text);

// A whole non-negative decimal number and nothing else ("12"; "12x", "-1", "" and "+3" absent),
// as the command-line tools take counts and sizes.
std::optional<long long> readWholeNumber(std::string_view text);

}  // namespace podem
