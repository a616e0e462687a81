// encodeAacMp4: writes channels of float samples as an AAC-in-MP4 music file with libavcodec's own
// AAC encoder. The asset builder makes the game's music with it, and the tests make short files.
#pragma once

#include <string>
#include <vector>

namespace podem {

struct AacEncoding {
  int sampleRate = 44100;
  long bitRate = 160000;
};

// Throws std::runtime_error (naming the file and the reason) when the file cannot be written.
void encodeAacMp4(const std::string& path, const std::vector<std::vector<float>>& channels,
                  const AacEncoding& encoding = {});

}  // namespace podem
