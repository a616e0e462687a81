// ListenSheet: a picture of one sound for reviewing by eye — its name, length, peak and loudness, a
// waveform of both channels and a spectrogram on a logarithmic frequency axis. `make listen` draws
// one for every sound, loop and track of the built asset folder.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace podem::assetgen {

class ListenSheet {
 public:
  // One PNG per .wav under sfx/ and per .m4a in `assets`, written to `pictures`.
  static void drawAll(const std::filesystem::path& assets, const std::filesystem::path& pictures,
                      std::ostream& log);
  // Draws the channels (each a list of samples at `rate`) as a PNG at `path`.
  static void draw(const std::string& title, const std::vector<std::vector<float>>& channels, double rate,
                   const std::filesystem::path& path);
};

}  // namespace podem::assetgen
