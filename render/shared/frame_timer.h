#pragma once
// FrameTimer: per-phase frame timings (render, sky, fog, GPU uploads...) kept over the newest 120
// frames and summarised as median, 95th percentile and worst, for the timings box shown with the
// perf launch flag. Disabled, every operation does nothing. Owned by the renderer.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"

namespace podem {

class FrameTimer {
 public:
  using Clock = std::function<double()>;  // monotonic milliseconds

  static constexpr std::array<std::string_view, 11> kPhases = {"frame", "render",    "outside",   "sync",
                                                               "sky",   "fog",       "fogUpload", "fogCopy",
                                                               "crt",   "crtUpload", "crtCopy"};

  FrameTimer(bool enabled, Clock clock);

  bool enabled() const { return enabled_; }
  void start(std::string_view phase);
  void end(std::string_view phase);
  // Closes the frame: the gap since the previous call is the frame time.
  void frame();
  void skipFrame();
  void setSizeText(std::string text) { sizeText_ = std::move(text); }
  void setRendererName(std::string name) { rendererName_ = std::move(name); }
  void setProbeNote(std::string note) { probeNote_ = std::move(note); }

  struct Summary {
    std::size_t count = 0;
    double median = 0;
    double p95 = 0;
    double worst = 0;
  };
  Summary summary(std::string_view phase) const;
  std::vector<std::string> lines() const;
  void drawBox(Canvas& c) const;

 private:
  static constexpr std::size_t kWarmUp = 20;
  static constexpr std::size_t kKept = 120;
  static constexpr double kLongGap = 500;

  std::size_t index(std::string_view phase) const;
  void clearPending();

  bool enabled_;
  Clock clock_;
  std::array<std::optional<double>, kPhases.size()> open_{};
  std::array<std::optional<double>, kPhases.size()> pending_{};
  std::array<std::vector<double>, kPhases.size()> samples_{};
  std::optional<double> previous_;
  std::size_t framesSeen_ = 0;
  std::string sizeText_;
  std::string rendererName_;
  std::string probeNote_;
};

}  // namespace podem
