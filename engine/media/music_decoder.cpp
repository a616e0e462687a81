#include "engine/media/music_decoder.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace podem {
namespace {

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The sample rates music is decoded from. Far outside them the resampler's filter or output for one
// frame grows without bound: a 50-byte file claiming 671 MHz took 2 GB and 40 s to open.
constexpr int kLowestSampleRate = 8000;
constexpr int kHighestSampleRate = 384000;

bool decodableRate(int rate) {
  return rate >= kLowestSampleRate && rate <= kHighestSampleRate;
}

void check(int code, const std::string& path, const char* what) {
  if (code < 0) {
    throw std::runtime_error("cannot " + std::string(what) + " " + path + ": " + errorText(code));
  }
}

}  // namespace

MusicDecoder::MusicDecoder(const std::string& path, int outputRate) : path_(path), outputRate_(outputRate) {
  // A bad file is reported through the failure of the track, never as console noise.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  try {
    open();
  } catch (...) {
    release();
    throw;
  }
}

void MusicDecoder::open() {
  // Music is read from local files only, whatever the name looks like, and each file as one audio
  // container: never as a list or playlist that names other files to open.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", "mov,wav,ogg,flac,mp3,matroska,aac", 0);
  const int opened = avformat_open_input(&format_, path_.c_str(), nullptr, &options);
  av_dict_free(&options);
  check(opened, path_, "open");
  check(avformat_find_stream_info(format_, nullptr), path_, "read the streams of");
  const AVCodec* codec = nullptr;
  streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  check(streamIndex_, path_, "find an audio stream in");
  codec_ = avcodec_alloc_context3(codec);
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (codec_ == nullptr || frame_ == nullptr || packet_ == nullptr) {
    throw std::runtime_error("cannot decode " + path_ + ": out of memory");
  }
  check(avcodec_parameters_to_context(codec_, format_->streams[streamIndex_]->codecpar), path_, "decode");
  if (!decodableRate(codec_->sample_rate)) {
    throw std::runtime_error("cannot decode " + path_ + ": its sample rate of " +
                             std::to_string(codec_->sample_rate) + " Hz is outside " +
                             std::to_string(kLowestSampleRate) + "-" + std::to_string(kHighestSampleRate) +
                             " Hz");
  }
  check(avcodec_open2(codec_, codec, nullptr), path_, "decode");
}

MusicDecoder::~MusicDecoder() {
  release();
}

void MusicDecoder::release() {
  swr_free(&resampler_);
  av_packet_free(&packet_);
  av_frame_free(&frame_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
}

bool MusicDecoder::decode(std::vector<float>& out) {
  if (finished_) {
    return false;
  }
  if (!receive(out)) {
    feed();
  }
  return true;
}

// Takes one decoded frame if the codec has one; at the codec's end flushes the resampler and finishes.
bool MusicDecoder::receive(std::vector<float>& out) {
  const int result = avcodec_receive_frame(codec_, frame_);
  if (result == 0) {
    convert(frame_, out);
    av_frame_unref(frame_);
    return true;
  }
  if (result == AVERROR(EAGAIN)) {
    return false;
  }
  flushResampler(out);
  finished_ = true;
  return true;
}

// Sends the next packet of the audio stream to the codec, or starts draining at the end of the file.
void MusicDecoder::feed() {
  if (draining_) {
    return;
  }
  if (av_read_frame(format_, packet_) < 0) {
    draining_ = true;
    avcodec_send_packet(codec_, nullptr);
    return;
  }
  if (packet_->stream_index == streamIndex_) {
    // A damaged packet is skipped; the codec resynchronises on the next one.
    avcodec_send_packet(codec_, packet_);
  }
  av_packet_unref(packet_);
}

void MusicDecoder::convert(AVFrame* frame, std::vector<float>& out) {
  if (!decodableRate(frame->sample_rate)) {
    finished_ = true;  // a stream that changes to an absurd rate mid-way ends there
    return;
  }
  if (resampler_ == nullptr) {
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const int made =
        swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_FLT, outputRate_, &frame->ch_layout,
                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    if (made >= 0 && frame->ch_layout.nb_channels == 1) {
      const double bothSides[] = {1.0, 1.0};  // mono plays at full level on both sides
      swr_set_matrix(resampler_, bothSides, 1);
    }
    if (made < 0 || swr_init(resampler_) < 0) {
      swr_free(&resampler_);
      finished_ = true;
      return;
    }
  }
  const int capacity = swr_get_out_samples(resampler_, frame->nb_samples);
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(std::max(capacity, 0)) * 2);
  auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
  const int produced = swr_convert(resampler_, &target, capacity,
                                   const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
  out.resize(start + static_cast<std::size_t>(std::max(produced, 0)) * 2);
}

void MusicDecoder::flushResampler(std::vector<float>& out) {
  if (resampler_ == nullptr) {
    return;
  }
  const int capacity = swr_get_out_samples(resampler_, 0);
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(std::max(capacity, 0)) * 2);
  auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
  const int produced = swr_convert(resampler_, &target, capacity, nullptr, 0);
  out.resize(start + static_cast<std::size_t>(std::max(produced, 0)) * 2);
}

// Opens the file afresh: a seek inside the stream does not restore the codec's start-up state, so
// the first frames would differ from a first play.
void MusicDecoder::rewind() {
  release();
  draining_ = false;
  finished_ = false;
  try {
    open();
  } catch (const std::runtime_error&) {
    release();
    finished_ = true;  // the file went away while playing: the track simply ends
  }
}

}  // namespace podem
