// Helpers shared by the audio tests: signals, a scratch folder, WAV files written byte by byte, and
// measurements on rendered interleaved stereo output.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace podem::testing {

inline std::vector<float> sine(double frequency, double rate, std::size_t frames, float amplitude = 0.5F) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
  }
  return samples;
}

inline std::vector<float> constant(float value, std::size_t frames) {
  return std::vector<float>(frames, value);
}

// A scratch folder under the system temp folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("podem-audio-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void putLe(std::vector<std::uint8_t>& bytes, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

inline void putTag(std::vector<std::uint8_t>& bytes, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(tag[i]));
  }
}

// Encodes one sample the way a WAV file stores it: unsigned 8-bit, signed 16/24/32-bit, or float.
inline void putSample(std::vector<std::uint8_t>& bytes, float value, int tag, int bits) {
  if (tag == 3) {
    if (bits == 32) {
      std::uint32_t raw;
      std::memcpy(&raw, &value, 4);
      putLe(bytes, raw, 4);
    } else {
      const double wide = value;
      std::uint64_t raw;
      std::memcpy(&raw, &wide, 8);
      putLe(bytes, raw, 8);
    }
    return;
  }
  const double scale = std::ldexp(1.0, bits - 1) - 1.0;
  const auto quantised = static_cast<std::int64_t>(std::lround(std::clamp(value, -1.0F, 1.0F) * scale));
  putLe(bytes, static_cast<std::uint64_t>(bits == 8 ? quantised + 128 : quantised), bits / 8);
}

// A complete RIFF/WAVE image with a "fmt " chunk (plain, or in the extensible layout that names the
// encoding in a sub-format id), an unrelated "LIST" chunk and the "data" chunk.
inline std::vector<std::uint8_t> wavBytes(const std::vector<std::vector<float>>& channels, std::uint32_t rate,
                                          int tag = 1, int bits = 16, bool extensible = false) {
  const std::size_t frames = channels.front().size();
  const int blockAlign = static_cast<int>(channels.size()) * bits / 8;
  std::vector<std::uint8_t> data;
  for (std::size_t i = 0; i < frames; ++i) {
    for (const auto& channel : channels) {
      putSample(data, channel[i], tag, bits);
    }
  }
  std::vector<std::uint8_t> bytes;
  putTag(bytes, "RIFF");
  const std::size_t formatSize = extensible ? 40 : 16;
  putLe(bytes, 4 + 8 + formatSize + 14 + 8 + data.size(), 4);
  putTag(bytes, "WAVE");
  putTag(bytes, "fmt ");
  putLe(bytes, formatSize, 4);
  putLe(bytes, extensible ? 0xFFFEU : static_cast<std::uint64_t>(tag), 2);
  putLe(bytes, channels.size(), 2);
  putLe(bytes, rate, 4);
  putLe(bytes, static_cast<std::uint64_t>(rate) * static_cast<std::uint64_t>(blockAlign), 4);
  putLe(bytes, static_cast<std::uint64_t>(blockAlign), 2);
  putLe(bytes, static_cast<std::uint64_t>(bits), 2);
  if (extensible) {
    putLe(bytes, 22, 2);                                // extension size
    putLe(bytes, static_cast<std::uint64_t>(bits), 2);  // valid bits
    putLe(bytes, 0, 4);                                 // channel mask
    // Sub-format id: the encoding's number, then the fixed remainder of the id.
    putLe(bytes, static_cast<std::uint64_t>(tag), 4);
    putLe(bytes, 0, 2);
    putLe(bytes, 0x10, 2);
    for (const std::uint8_t b : {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) {
      bytes.push_back(b);
    }
  }
  putTag(bytes, "LIST");
  putLe(bytes, 5, 4);
  bytes.insert(bytes.end(), {'p', 'o', 'd', 'e', 'm', 0});  // odd size: one pad byte
  putTag(bytes, "data");
  putLe(bytes, data.size(), 4);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

inline float peak(const std::vector<float>& interleaved, std::size_t channel) {
  float most = 0.0F;
  for (std::size_t i = channel; i < interleaved.size(); i += 2) {
    most = std::max(most, std::abs(interleaved[i]));
  }
  return most;
}

// Index one past the last frame in which either channel is above `threshold`; 0 when all is quiet.
inline std::size_t soundingFrames(const std::vector<float>& interleaved, float threshold = 1e-6F) {
  for (std::size_t frame = interleaved.size() / 2; frame > 0; --frame) {
    if (std::abs(interleaved[frame * 2 - 2]) > threshold ||
        std::abs(interleaved[frame * 2 - 1]) > threshold) {
      return frame;
    }
  }
  return 0;
}

}  // namespace podem::testing
