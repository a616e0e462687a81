// randomHex: lower-case hexadecimal text of bytes from the kernel's cryptographic random source
// (getrandom). The run reporter draws the anonymous player id from it.
#pragma once

#include <cstddef>
#include <string>

namespace podem {

// Two characters per byte; throws std::runtime_error when the source is unavailable.
std::string randomHex(size_t bytes);

}  // namespace podem
