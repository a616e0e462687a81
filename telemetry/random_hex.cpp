/*
 * Fills a buffer from getrandom, then writes each byte as two digits, high half first: 0x3f gives
 * "3f".
 */
#include "telemetry/random_hex.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace podem {

std::string randomHex(size_t bytes) {
  std::vector<unsigned char> data(bytes);
  size_t filled = 0;
  // A call may deliver fewer bytes than asked or be interrupted, so the loop continues from
  // `filled`.
  while (filled < bytes) {
    ssize_t got = getrandom(data.data() + filled, bytes - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("no cryptographic random source");
    filled += static_cast<size_t>(got);
  }
  constexpr const char* kDigits = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : data) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace podem
