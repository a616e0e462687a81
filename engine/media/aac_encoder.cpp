/*
 * Encodes float samples to AAC and muxes them into an MP4 file in one pass. encodeAacMp4 checks
 * the shape of the channels, then the writer opens the muxer and encoder, feeds frames of the
 * encoder's own size and drains the finished packets after each one. A final flush must come
 * before the trailer. A failed library call throws with the path in its message, and release()
 * frees the library objects on success and failure alike.
 */
#include "engine/media/aac_encoder.h"

#include <algorithm>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace podem {
namespace {

// Owns the muxer, the encoder and their scratch objects for one file.
class AacMp4Writer {
 public:
  AacMp4Writer(const std::string& path, int channels, const AacEncoding& encoding) : path_(path) {
    try {
      open(channels, encoding);
    } catch (...) {
      // A destructor does not run when its constructor throws, so the partly built state is freed
      // here.
      release();
      throw;
    }
  }

  ~AacMp4Writer() { release(); }
  AacMp4Writer(const AacMp4Writer&) = delete;
  AacMp4Writer& operator=(const AacMp4Writer&) = delete;

  // Needs at least one channel, and all of the same length; encodeAacMp4 checks both first.
  void write(const std::vector<std::vector<float>>& channels) {
    const std::size_t total = channels.front().size();
    const auto size = static_cast<std::size_t>(codec_->frame_size);
    for (std::size_t at = 0; at < total; at += size) {
      // The last frame may be short: with a frame size of 1024, 2500 samples go out as 1024, 1024
      // and 452.
      const std::size_t count = std::min(size, total - at);
      // av_frame_unref resets the frame's fields at the end of each pass, so they are filled in
      // again before a new buffer is requested.
      frame_->nb_samples = static_cast<int>(count);
      frame_->format = codec_->sample_fmt;
      frame_->sample_rate = codec_->sample_rate;
      check(av_channel_layout_copy(&frame_->ch_layout, &codec_->ch_layout), "encode");
      check(av_frame_get_buffer(frame_, 0), "encode");
      // The sample format is planar: each channel has a data plane of its own.
      for (std::size_t c = 0; c < channels.size(); ++c) {
        std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(at), count,
                    reinterpret_cast<float*>(frame_->data[c]));
      }
      // Timestamps count samples, which fits the encoder's time base of 1/sampleRate.
      frame_->pts = static_cast<std::int64_t>(at);
      check(avcodec_send_frame(codec_, frame_), "encode");
      av_frame_unref(frame_);
      drain();
    }
    // A null frame marks the end of input and makes the encoder give out the packets it still
    // holds.
    check(avcodec_send_frame(codec_, nullptr), "encode");
    drain();
    check(av_write_trailer(format_), "finish");
  }

 private:
  void open(int channels, const AacEncoding& encoding) {
    // The log level is process-wide, so it is only lowered here; a quieter level set elsewhere
    // stays.
    if (av_log_get_level() > AV_LOG_ERROR) {
      av_log_set_level(AV_LOG_ERROR);  // failures surface as exceptions; no encoder statistics
    }
    check(avformat_alloc_output_context2(&format_, nullptr, "mp4", path_.c_str()), "set up");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    stream_ = avformat_new_stream(format_, nullptr);
    codec_ = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (stream_ == nullptr || codec_ == nullptr || frame_ == nullptr || packet_ == nullptr) {
      throw std::runtime_error("cannot set up " + path_ + ": no AAC encoder");
    }
    codec_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec_->sample_rate = encoding.sampleRate;
    codec_->bit_rate = encoding.bitRate;
    codec_->time_base = AVRational{1, encoding.sampleRate};
    av_channel_layout_default(&codec_->ch_layout, channels);
    // Such containers keep the codec's setup data in their header, so the encoder must know before
    // it is opened.
    if ((format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
      codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    codec_->flags |= AV_CODEC_FLAG_BITEXACT;
    format_->flags |= AVFMT_FLAG_BITEXACT;
    AVDictionary* options = nullptr;
    if (encoding.fastSearch) av_dict_set(&options, "aac_coder", "fast", 0);
    const int opened = avcodec_open2(codec_, codec, &options);
    // Freed before the check, which may throw.
    av_dict_free(&options);
    check(opened, "encode");
    check(avcodec_parameters_from_context(stream_->codecpar, codec_), "encode");
    stream_->time_base = codec_->time_base;
    check(avio_open(&format_->pb, path_.c_str(), AVIO_FLAG_WRITE), "open");
    check(avformat_write_header(format_, nullptr), "write");
  }

  void drain() {
    while (avcodec_receive_packet(codec_, packet_) == 0) {
      // Writing the header may change the stream's time base, so timestamps are converted from the
      // encoder's.
      av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      // This call takes over the packet's reference and leaves it blank for the next receive.
      check(av_interleaved_write_frame(format_, packet_), "write");
    }
  }

  void check(int code, const char* what) {
    if (code < 0) {
      char text[AV_ERROR_MAX_STRING_SIZE] = {};
      av_strerror(code, text, sizeof text);
      throw std::runtime_error("cannot " + std::string(what) + " " + path_ + ": " + text);
    }
  }

  // Copes with a partly finished open(). The output is closed before the context that holds it,
  // and the stream is freed with that context.
  void release() {
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    if (format_ != nullptr) {
      avio_closep(&format_->pb);
      avformat_free_context(format_);
      format_ = nullptr;
    }
  }

  std::string path_;
  AVFormatContext* format_ = nullptr;
  AVStream* stream_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
};

}  // namespace

void encodeAacMp4(const std::string& path, const std::vector<std::vector<float>>& channels,
                  const AacEncoding& encoding) {
  if (channels.empty() || channels.size() > 2) {
    throw std::invalid_argument("an AAC file needs one or two channels");
  }
  if (channels.size() == 2 && channels[0].size() != channels[1].size()) {
    throw std::invalid_argument("AAC channels must have the same length");
  }
  AacMp4Writer writer(path, static_cast<int>(channels.size()), encoding);
  writer.write(channels);
}

}  // namespace podem
