// MusicStream: a music file being decoded into interleaved stereo float frames at the device rate.
// The decoder itself lives in a module of its own, loaded on first use (see MusicModule), so the
// game does not load the media codecs before its first frame. Each StreamedTrack's decoder thread
// owns one; it is not thread-safe.
#pragma once

#include <vector>

namespace podem {

class MusicStream {
 public:
  virtual ~MusicStream() = default;

  // Appends the next decoded frames (possibly none) to `out`; false once the stream is exhausted.
  // A damaged stream ends where the damage starts.
  virtual bool decode(std::vector<float>& out) = 0;
  // Returns to the first frame.
  virtual void rewind() = 0;
};

}  // namespace podem
