// UTF-8 decoding for the places that treat typed or stored text character by character (hall
// initials, report details).
#pragma once

#include <string_view>

namespace podem {

// Decodes the sequence starting at `at` and moves `at` past it; a malformed or cut-off
// sequence gives U+FFFD and moves past its first byte only as far as it reached.
char32_t nextCodePoint(std::string_view text, size_t& at);

}  // namespace podem
