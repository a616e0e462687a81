// MusicDecoder: reads a compressed local music file (AAC in MP4 for this game; WAV, Ogg, FLAC, MP3
// and Matroska audio are read too) with the media codecs and produces interleaved stereo float frames
// at the device rate. The game reaches it through the music module; the tools and tests link it.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/music_stream.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace podem {

class MusicDecoder : public MusicStream {
 public:
  // Throws std::runtime_error naming the file and the reason when it cannot be opened or has no
  // decodable audio stream.
  MusicDecoder(const std::string& path, int outputRate);
  ~MusicDecoder() override;
  MusicDecoder(const MusicDecoder&) = delete;
  MusicDecoder& operator=(const MusicDecoder&) = delete;

  bool decode(std::vector<float>& out) override;
  void rewind() override;

 private:
  void open();
  bool receive(std::vector<float>& out);
  void feed();
  void convert(AVFrame* frame, std::vector<float>& out);
  void flushResampler(std::vector<float>& out);
  void release();

  std::string path_;
  int outputRate_;
  int streamIndex_ = -1;
  bool draining_ = false;
  bool finished_ = false;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwrContext* resampler_ = nullptr;
};

}  // namespace podem
