/*
 * Turns decoded sounds into PNG pictures of 1400 by 540 pixels. A folder scan gathers the paths, a
 * reader picks the decoder by file extension and yields one sample list per channel plus the rate,
 * and the drawing step averages those lists to mono for the spectrogram, while the waveform, peak
 * and loudness use the separate channels. The spectrogram is written straight into the Cairo
 * surface's memory; the rest goes through its Canvas.
 */
#include "tools/assetgen/listen_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/audio/wav_decoder.h"
#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"
#include "engine/media/music_decoder.h"
#include "tools/assetgen/file_output.h"
#include "tools/assetgen/loudness_meter.h"
#include "tools/assetgen/png_encoding.h"
#include "tools/assetgen/spectrum.h"

namespace podem::assetgen {
namespace {

// The bands stack downwards: text in rows 0 to 39, waveform in 40 to 239, spectrogram in 240 to
// 539.
constexpr int kWidth = 1400;
constexpr int kHeader = 40;
constexpr int kWaveHeight = 200;
constexpr int kSpectrumHeight = 300;
constexpr int kHeight = kHeader + kWaveHeight + kSpectrumHeight;
constexpr std::size_t kWindow = 2048;
constexpr double kLowHz = 30.0;
constexpr double kHighHz = 20000.0;

// Colour of a level from −100 dB (black) through blue, magenta and orange to pale yellow (0 dB).
std::uint32_t heat(double db) {
  // At −50 dB p is 0.5, which gives red 0.5, green 0 and blue 0.9, a violet; levels outside −100
  // to 0 dB take the end colours.
  const double p = std::clamp((db + 100.0) / 100.0, 0.0, 1.0);
  const double r = std::clamp(p * 2.2 - 0.6, 0.0, 1.0);
  const double g = std::clamp(p * 2.0 - 1.0, 0.0, 1.0);
  const double b = std::clamp(p < 0.45 ? p * 2.2 : 1.0 - (p - 0.45) * 2.0, 0.0, 1.0);
  const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255.0)); };
  return 0xFF000000U | byte(r) << 16 | byte(g) << 8 | byte(b);
}

void drawSpectrogram(CairoSurface& surface, const std::vector<float>& mono, double rate) {
  cairo_surface_t* raw = surface.cairoSurface();
  // Cairo requires pending drawing to be flushed before its pixel memory is touched directly, and
  // the surface to be marked dirty afterwards.
  cairo_surface_flush(raw);
  unsigned char* data = cairo_image_surface_get_data(raw);
  const int stride = cairo_image_surface_get_stride(raw);
  // The hop is fractional so that the columns span the whole sound: three seconds at 44100 Hz give
  // 94.5 samples a column, far less than the window, so neighbouring blocks overlap.
  const double hop = static_cast<double>(mono.size()) / kWidth;
  for (int x = 0; x < kWidth; ++x) {
    std::vector<double> block(kWindow, 0.0);
    const auto centre = static_cast<long>(x * hop + hop / 2.0);
    for (std::size_t i = 0; i < kWindow; ++i) {
      const long at = centre - static_cast<long>(kWindow / 2) + static_cast<long>(i);
      if (at >= 0 && at < static_cast<long>(mono.size())) block[i] = mono[static_cast<std::size_t>(at)];
    }
    const std::vector<double> bins = Spectrum::magnitudes(block);
    for (int y = 0; y < kSpectrumHeight; ++y) {
      // Row 0 is 20 kHz and the bottom row 30 Hz, with equal ratios between rows, so halfway down
      // lies near 775 Hz.
      const double hz = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(kSpectrumHeight - 1 - y) /
                                                                (kSpectrumHeight - 1));
      // 1000 Hz at a rate of 44100 gives 46.4, so bin 46. The clamp holds the top rows on the last
      // bin when the rate is too low to reach 20 kHz.
      const auto bin = std::min(bins.size() - 1, static_cast<std::size_t>(std::lround(hz * kWindow / rate)));
      // The floor keeps the logarithm finite for an empty bin: 1e-9 is −180 dB, which draws black.
      const double db = 20.0 * std::log10(std::max(bins[bin], 1e-9));
      auto* pixel = reinterpret_cast<std::uint32_t*>(
          data + static_cast<std::ptrdiff_t>(kHeader + kWaveHeight + y) * stride);
      pixel[x] = heat(db);
    }
  }
  cairo_surface_mark_dirty(raw);
}

void drawWave(Canvas& c, const std::vector<std::vector<float>>& channels) {
  const char* colours[] = {"rgba(90, 214, 255, 0.8)", "rgba(255, 208, 112, 0.6)"};
  const double mid = kHeader + kWaveHeight / 2.0;
  const std::size_t n = channels.front().size();
  for (std::size_t ch = 0; ch < channels.size() && ch < 2; ++ch) {
    c.setStrokeStyle(colours[ch]);
    c.setLineWidth(1.0);
    c.beginPath();
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t from = n * static_cast<std::size_t>(x) / kWidth;
      // With fewer samples than columns, from and to could coincide; the maximum gives the column
      // one sample to show.
      const std::size_t to = std::max(from + 1, n * static_cast<std::size_t>(x + 1) / kWidth);
      float lo = 0.0F, hi = 0.0F;
      for (std::size_t i = from; i < to && i < n; ++i) {
        lo = std::min(lo, channels[ch][i]);
        hi = std::max(hi, channels[ch][i]);
      }
      // The column is a vertical bar from highest to lowest sample; both start at zero, so the bar
      // touches the centre line. The extra 0.5 keeps a silent column from having zero length.
      c.moveTo(x + 0.5, mid - hi * kWaveHeight / 2.0);
      c.lineTo(x + 0.5, mid - lo * kWaveHeight / 2.0 + 0.5);
    }
    c.stroke();
  }
  c.setStrokeStyle("rgba(255, 255, 255, 0.25)");
  c.beginPath();
  for (const double level : {-1.0, -0.891, 0.891, 1.0}) {  // full scale and −1 dBFS
    c.moveTo(0.0, mid - level * kWaveHeight / 2.0);
    c.lineTo(kWidth, mid - level * kWaveHeight / 2.0);
  }
  c.stroke();
}

std::vector<std::vector<float>> readSound(const std::filesystem::path& path, double& rate) {
  if (path.extension() == ".wav") {
    const DecodedSound sound = decodeWav(path.string());
    if (!sound.ok()) throw std::runtime_error("cannot read " + path.string() + ": " + sound.statusText);
    rate = sound.buffer->sampleRate();
    std::vector<std::vector<float>> channels;
    for (std::size_t ch = 0; ch < sound.buffer->channelCount(); ++ch)
      channels.push_back(sound.buffer->channel(ch));
    return channels;
  }
  rate = 44100.0;
  MusicDecoder decoder(path.string(), 44100);
  std::vector<float> interleaved;
  while (decoder.decode(interleaved)) {
  }
  std::vector<std::vector<float>> channels(2);
  for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
    channels[0].push_back(interleaved[i]);
    channels[1].push_back(interleaved[i + 1]);
  }
  return channels;
}

}  // namespace

// Needs at least one channel, and no channel shorter than the first, whose length sets the loops.
void ListenSheet::draw(const std::string& title, const std::vector<std::vector<float>>& channels, double rate,
                       const std::filesystem::path& path) {
  CairoSurface surface(kWidth, kHeight);
  Canvas& c = surface.canvas();
  c.setFillStyle("#0b0d14");
  c.fillRect(0, 0, kWidth, kHeight);
  std::vector<float> mono(channels.front().size(), 0.0F);
  float peak = 0.0F;
  for (const auto& channel : channels) {
    for (std::size_t i = 0; i < mono.size(); ++i) {
      // Mono is the average, so opposite signals cancel in it: 0.8 and −0.8 give 0, while the peak
      // still reads 0.8.
      mono[i] += channel[i] / static_cast<float>(channels.size());
      peak = std::max(peak, std::abs(channel[i]));
    }
  }
  drawSpectrogram(surface, mono, rate);
  drawWave(c, channels);
  char text[256];
  std::snprintf(text, sizeof text, "%s   %.3f s   %d ch   %.0f Hz   peak %.2f dBFS   %.2f LUFS",
                title.c_str(), static_cast<double>(mono.size()) / rate, static_cast<int>(channels.size()),
                rate, 20.0 * std::log10(std::max(peak, 1e-9F)), LoudnessMeter::integrated(channels, rate));
  c.setFillStyle("#f6f7fb");
  c.setFont("600 18px Inter, sans-serif");
  c.fillText(text, 12, 27);
  writeFile(path, pngBytes(surface));
}

void ListenSheet::drawAll(const std::filesystem::path& assets, const std::filesystem::path& pictures,
                          std::ostream& log) {
  std::vector<std::filesystem::path> sounds;
  for (const auto& entry : std::filesystem::directory_iterator(assets)) {
    if (entry.path().extension() == ".m4a") sounds.push_back(entry.path());
  }
  if (std::filesystem::is_directory(assets / "sfx")) {
    for (const auto& entry : std::filesystem::directory_iterator(assets / "sfx")) {
      if (entry.path().extension() == ".wav") sounds.push_back(entry.path());
    }
  }
  // Directory iteration has no set order; sorting keeps the order of drawing and logging the same
  // from run to run.
  std::sort(sounds.begin(), sounds.end());
  for (const auto& sound : sounds) {
    double rate = 0.0;
    const auto channels = readSound(sound, rate);
    // The picture takes the stem alone, so stems need to differ across both folders.
    const auto picture = pictures / (sound.stem().string() + ".png");
    draw(sound.filename().string(), channels, rate, picture);
    log << "listen: " << picture.string() << '\n';
  }
}

}  // namespace podem::assetgen
