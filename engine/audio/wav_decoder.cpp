/*
 * Loads a whole WAV file into memory and turns it into one float array per channel. parseWav walks
 * the chunks and needs a valid format chunk before the sample data; supported and consistent must
 * both pass before decodeSamples may rely on the format. Errors travel back as a DecodedSound
 * without a buffer.
 */
#include "engine/audio/wav_decoder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace podem {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

DecodedSound failure(int status, std::string text) {
  return DecodedSound{nullptr, status, std::move(text)};
}

DecodedSound damaged() {
  return failure(422, "Unprocessable Content");
}

DecodedSound unsupported() {
  return failure(415, "Unsupported Media Type");
}

// Joins up to four bytes, lowest first: 0x44 0xAC gives 0xAC44, which is 44100. The caller checks
// that the bytes exist.
std::uint32_t readLe(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  }
  return value;
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::optional<Format> parseFormat(std::span<const std::uint8_t> chunk) {
  // The fields read below end at byte 16.
  if (chunk.size() < 16) {
    return std::nullopt;
  }
  Format format{static_cast<std::uint16_t>(readLe(chunk, 0, 2)),
                static_cast<std::uint16_t>(readLe(chunk, 2, 2)), readLe(chunk, 4, 4),
                static_cast<std::uint16_t>(readLe(chunk, 12, 2)),
                static_cast<std::uint16_t>(readLe(chunk, 14, 2))};
  // An extensible chunk too short for the sub-format keeps its tag, and supported then refuses it.
  if (format.tag == kFormatExtensible && chunk.size() >= 26) {
    format.tag = static_cast<std::uint16_t>(readLe(chunk, 24, 2));  // first field of the sub-format id
  }
  return format;
}

bool supported(const Format& f) {
  const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
  return pcm || flt;
}

bool consistent(const Format& f) {
  // Two channels of 16 bits need a blockAlign of 4. With a supported bit depth this also rules out
  // zero, by which decodeSamples divides.
  return f.channels > 0 && f.rate > 0 && f.blockAlign == f.channels * (f.bits / 8);
}

float decodeSample(const Format& f, const std::uint8_t* p) {
  if (f.tag == kFormatFloat) {
    if (f.bits == 32) {
      float v;
      // Copied because a sample may sit at an address not aligned for a float.
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    double v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<float>(v);
  }
  if (f.bits == 8) {
    return (static_cast<float>(p[0]) - 128.0F) / 128.0F;  // 8-bit WAV is unsigned
  }
  const std::size_t width = f.bits / 8;
  // Shifts the sample to the top so that its sign bit becomes the sign of the 32-bit integer, and
  // one divisor fits 16, 24 and 32 bits: 16-bit 0x4000 becomes 0x40000000, or 0.5, and 0x8000
  // becomes -1.
  const std::uint32_t raw = readLe({p, width}, 0, width) << (32 - f.bits);
  return static_cast<float>(static_cast<std::int32_t>(raw)) / 2147483648.0F;
}

DecodedSound decodeSamples(const Format& f, std::span<const std::uint8_t> data) {
  // An incomplete last frame is dropped: 10 bytes at a blockAlign of 4 give 2 frames.
  const std::size_t frames = data.size() / f.blockAlign;
  const std::size_t width = f.bits / 8;
  std::vector<std::vector<float>> channels(f.channels, std::vector<float>(frames));
  for (std::size_t i = 0; i < frames; ++i) {
    for (std::size_t c = 0; c < f.channels; ++c) {
      channels[c][i] = decodeSample(f, data.data() + i * f.blockAlign + c * width);
    }
  }
  return DecodedSound{AudioBuffer::fromSamples(std::move(channels), f.rate)};
}

DecodedSound parseWav(std::span<const std::uint8_t> bytes) {
  if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
    return unsupported();
  }
  std::optional<Format> format;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = readLe(bytes, at + 4, 4);
    // The loop condition guarantees the eight header bytes, so this subtraction cannot wrap below
    // zero.
    if (size > bytes.size() - at - 8) {
      return damaged();
    }
    const auto body = bytes.subspan(at + 8, size);
    if (hasTag(bytes, at, "fmt ")) {
      format = parseFormat(body);
      if (!format || !supported(*format)) {
        return format ? unsupported() : damaged();
      }
      if (!consistent(*format)) {
        return damaged();
      }
    } else if (hasTag(bytes, at, "data")) {
      // The first data chunk ends the walk; chunks after it are not looked at.
      return format ? decodeSamples(*format, body) : damaged();
    }
    // Chunks of odd size are followed by a padding byte: size 5 advances by 14.
    at += 8 + size + (size & 1);
  }
  return damaged();
}

DecodedSound openFailure(int error) {
  if (error == ENOENT || error == ENOTDIR) {
    return failure(404, "Not Found");
  }
  if (error == EACCES || error == EPERM) {
    return failure(403, "Forbidden");
  }
  return failure(500, "Read Error");
}

}  // namespace

DecodedSound decodeWav(const std::string& path) {
  // Cleared so that an error left by an earlier call is not taken for this one's.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return openFailure(errno);
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    return failure(500, "Read Error");
  }
  return parseWav(bytes);
}

}  // namespace podem
