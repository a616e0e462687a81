// Fuzzes the WAV decoder with the input as a file: it either decodes or fails with a status.
#include "engine/audio/wav_decoder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace podem;
  static const ScratchFile file(".wav");
  file.write(data, size);
  const DecodedSound sound = decodeWav(file.path());
  fuzzCheck(sound.ok() == (sound.status == 200), "a decoded sound has status 200, a failure another");
  return 0;
}
