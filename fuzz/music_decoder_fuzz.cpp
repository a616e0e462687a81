// Fuzzes the music file opener and decoder with the input as a file: opening either succeeds or
// throws, and decoding ends. The decode loop is bounded so that one input stays quick.
#include <stdexcept>

#include "engine/media/music_decoder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_file.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr int kMaxDecodeCalls = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace podem;
  static const ScratchFile file(".m4a");
  file.write(data, size);
  try {
    MusicDecoder decoder(file.path(), kOutputRate);
    std::vector<float> samples;
    for (int call = 0; call < kMaxDecodeCalls && decoder.decode(samples); ++call) {
    }
    fuzzCheck(samples.size() % 2 == 0, "decoded music is whole stereo frames");
    decoder.rewind();
    decoder.decode(samples);
  } catch (const std::runtime_error&) {
    // A file that cannot be opened is reported by the track that wanted it.
  }
  return 0;
}
