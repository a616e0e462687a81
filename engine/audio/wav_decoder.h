// decodeWav: reads a RIFF/WAVE file (integer PCM of 8, 16, 24 or 32 bits, or 32/64-bit float, any
// channel count) into an AudioBuffer at the file's own rate. A failure never throws: it carries a
// status number and text in the style of a file fetch (404 Not Found, 415 Unsupported Media Type,
// 422 Unprocessable Content for a damaged file, ...). AudioDevice::decodeFile runs it off the game thread.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_buffer.h"

namespace podem {

struct DecodedSound {
  std::shared_ptr<const AudioBuffer> buffer;  // empty on failure
  int status = 200;
  std::string statusText = "OK";

  bool ok() const { return buffer != nullptr; }
};

DecodedSound decodeWav(const std::string& path);

}  // namespace podem
