// writeWav: stores one channel of float samples as a 16-bit PCM mono WAV file, the format every
// sound effect and loop bed of the game uses. Samples are rounded to the nearest step and clamped.
#pragma once

#include <filesystem>
#include <vector>

namespace podem::assetgen {

// Throws std::runtime_error naming the path and the reason when the file cannot be written.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace podem::assetgen
