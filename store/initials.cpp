#include "store/initials.h"

#include <array>
#include <cstdint>

#include "store/guarded_store.h"
#include "store/utf8.h"

namespace podem {

namespace {

// Outside ASCII, only these code points upper-case to text holding A-Z or 0-9; every other
// character would be dropped after upper-casing anyway. The kept letters are listed here (the
// marks that come with some of them are dropped too).
struct AsciiUpper {
  char32_t codePoint;
  const char* letters;
};

constexpr std::array<AsciiUpper, 17> kAsciiUppers = {{
    {U'\u00DF', "SS"},
    {U'\u0131', "I"},
    {U'\u0149', "N"},
    {U'\u017F', "S"},
    {U'\u01F0', "J"},
    {U'\u1E96', "H"},
    {U'\u1E97', "T"},
    {U'\u1E98', "W"},
    {U'\u1E99', "Y"},
    {U'\u1E9A', "A"},
    {U'\uFB00', "FF"},
    {U'\uFB01', "FI"},
    {U'\uFB02', "FL"},
    {U'\uFB03', "FFI"},
    {U'\uFB04', "FFL"},
    {U'\uFB05', "ST"},
    {U'\uFB06', "ST"},
}};

std::string upperAscii(char32_t point) {
  if (point >= U'a' && point <= U'z') return std::string(1, static_cast<char>(point - U'a' + U'A'));
  if ((point >= U'A' && point <= U'Z') || (point >= U'0' && point <= U'9')) {
    return std::string(1, static_cast<char>(point));
  }
  for (const AsciiUpper& entry : kAsciiUppers) {
    if (entry.codePoint == point) return entry.letters;
  }
  return {};
}

}  // namespace

std::string normaliseInitials(std::string_view text) {
  std::string initials;
  for (size_t at = 0; at < text.size() && initials.size() < kInitialsLength;) {
    initials += upperAscii(nextCodePoint(text, at));
  }
  return initials.substr(0, kInitialsLength);
}

std::string finalInitials(std::string_view typed, std::string_view suggestion) {
  std::string fromTyped = normaliseInitials(typed);
  return fromTyped.empty() ? normaliseInitials(suggestion) : fromTyped;
}

std::string readSignature(KeyValueStore* store) {
  return readGuarded(store, kSignatureKey).value_or("");
}

void writeSignature(KeyValueStore* store, const std::string& initials) {
  writeGuarded(store, kSignatureKey, initials);
}

}  // namespace podem
