// Text hashing shared by the seeded random source and the keyed hash: 32-bit FNV-1a over the
// UTF-16 code units of a UTF-8 text, so a seed or key hashes the same as it would in any
// runtime whose strings are UTF-16.
#pragma once

#include <cstdint>
#include <string_view>

namespace podem {

inline constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
inline constexpr std::uint32_t kFnvPrime = 16777619u;

// FNV-1a over UTF-16 code units; each whole unit is XORed in, not its bytes. Malformed UTF-8
// bytes count as U+FFFD, as a lenient decoder would read them.
std::uint32_t hashText(std::string_view utf8);

}  // namespace podem
