/*
 * Decodes UTF-8 one code point at a time and feeds each to the hash as one or two UTF-16 units.
 * Malformed input never stops the loop, because each decode consumes at least one byte.
 */
#include "patterns/text_hash.h"

namespace podem {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at text[pos] and advances pos past it.
char32_t decodeCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // The lead byte fixes the number of following bytes and the smallest value that length may
  // encode.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[pos]);
    // The offending byte is not consumed, so it is decoded next as a lead: E2 41 gives U+FFFD and
    // then the letter A.
    if ((next & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  // Rejects overlong forms, such as C0 80 for zero, along with values past the Unicode range and
  // encoded surrogates.
  if (cp < minimum || cp > 0x10FFFF || surrogate) return kReplacement;
  return cp;
}

std::uint32_t mixUnit(std::uint32_t h, std::uint32_t unit) {
  return (h ^ unit) * kFnvPrime;
}

}  // namespace

std::uint32_t hashText(std::string_view utf8) {
  std::uint32_t h = kFnvOffsetBasis;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = decodeCodePoint(utf8, pos);
    if (cp < 0x10000) {
      h = mixUnit(h, cp);
    } else {
      // Splits the value into a surrogate pair: U+1F600 leaves F600, which gives D83D and then
      // DE00.
      const char32_t v = cp - 0x10000;
      h = mixUnit(h, 0xD800 + (v >> 10));
      h = mixUnit(h, 0xDC00 + (v & 0x3FF));
    }
  }
  return h;
}

}  // namespace podem
