// encodeAacMp4: writes channels of float samples as an AAC-in-MP4 music file with libavcodec's own
// AAC encoder. The asset builder makes the game's music with it, and the tests make short files.
// The same samples always give the same bytes: no timestamps, no library version in the file.
#pragma once

#include <string>
#include <vector>

namespace podem {

struct AacEncoding {
  int sampleRate = 44100;
  long bitRate = 160000;
  // The encoder's quicker quantiser search: about twice as fast, a little less exact.
  bool fastSearch = false;
};

// Throws std::runtime_error (naming the file and the reason) when the file cannot be written.
void encodeAacMp4(const std::string& path, const std::vector<std::vector<float>>& channels,
                  const AacEncoding& encoding = {});

}  // namespace podem
