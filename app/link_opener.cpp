/*
 * Checks an address by its scheme and then by each character before SDL passes it to the system.
 */
#include "app/link_opener.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace podem {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool plainCharacter(char c) {
  // As a signed char, a UTF-8 byte of 0x80 or more would be negative and fail the test below.
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte != 0x7F;
}

}  // namespace

bool LinkOpener::isOpenable(std::string_view url) {
  const bool web = startsWith(url, "https://") || startsWith(url, "http://");
  return web && std::all_of(url.begin(), url.end(), plainCharacter);
}

bool LinkOpener::open(std::string_view url) const {
  if (!isOpenable(url)) return false;
  return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace podem
