/*
 * Builds the whole WAV in memory, a 44-byte header followed by two bytes per sample, and hands it
 * to writeFile in one call.
 */
#include "tools/assetgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/assetgen/file_output.h"

namespace podem::assetgen {
namespace {

// Shifting puts the low byte first on any host, as WAV requires: 0x1234 with width 2 becomes 34,
// 12.
void putLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The array type admits four-letter literals and rejects other lengths at compile time; the
// closing zero is not written.
void putTag(std::vector<std::uint8_t>& bytes, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  putTag(bytes, "RIFF");
  // Counts what follows this field, so the first 8 of the 44 header bytes are left out.
  putLe(bytes, 36 + dataBytes, 4);
  putTag(bytes, "WAVE");
  putTag(bytes, "fmt ");
  putLe(bytes, 16, 4);
  putLe(bytes, 1, 2);  // integer PCM
  putLe(bytes, 1, 2);  // mono
  putLe(bytes, static_cast<std::uint32_t>(rate), 4);
  putLe(bytes, static_cast<std::uint32_t>(rate) * 2, 4);
  putLe(bytes, 2, 2);
  putLe(bytes, 16, 2);
  putTag(bytes, "data");
  putLe(bytes, dataBytes, 4);
  for (const float sample : samples) {
    // Full scale is 32768 steps, as readers divide; +1.0 itself takes the top step.
    const long value = std::clamp(std::lround(static_cast<double>(sample) * 32768.0), -32768L, 32767L);
    putLe(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFFU, 2);
  }
  writeFile(path, bytes);
}

}  // namespace podem::assetgen
