/*
 * Gathers phase durations between two calls of frame and turns them into statistics and text.
 * start and end add to a pending slot per phase; frame moves the pending values into the sample
 * lists and then empties every slot. A phase still open when frame is called is therefore lost, so
 * each end has to come before it. summary, lines and drawBox only read the samples.
 */
#include "render/shared/frame_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace podem {
namespace {

std::string padded(double value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*.1f", width, value);
  return buffer;
}

}  // namespace

FrameTimer::FrameTimer(bool enabled, Clock clock) : enabled_(enabled), clock_(std::move(clock)) {}

// An unknown phase yields kPhases.size(), which start, end and summary check before indexing.
std::size_t FrameTimer::index(std::string_view phase) const {
  auto found = std::find(kPhases.begin(), kPhases.end(), phase);
  return static_cast<std::size_t>(found - kPhases.begin());
}

void FrameTimer::start(std::string_view phase) {
  std::size_t i = index(phase);
  if (!enabled_ || i >= kPhases.size()) return;
  open_[i] = clock_();
}

void FrameTimer::end(std::string_view phase) {
  std::size_t i = index(phase);
  if (!enabled_ || i >= kPhases.size() || !open_[i]) return;
  // Several start/end pairs within one frame add up: 2 ms and then 3 ms are recorded as one sample
  // of 5 ms.
  pending_[i] = pending_[i].value_or(0) + (clock_() - *open_[i]);
  open_[i].reset();
}

void FrameTimer::clearPending() {
  pending_.fill(std::nullopt);
  open_.fill(std::nullopt);
}

void FrameTimer::skipFrame() {
  if (!enabled_) return;
  clearPending();
  // Without a previous time, the next frame call only sets a new starting point, so the skipped
  // stretch never counts as a frame.
  previous_.reset();
}

void FrameTimer::frame() {
  if (!enabled_) return;
  double now = clock_();
  std::optional<double> gap = previous_ ? std::optional<double>(now - *previous_) : std::nullopt;
  previous_ = now;
  ++framesSeen_;
  // The first 20 calls and gaps over 500 ms are dropped with all their phases, which keeps
  // start-up and pauses out of the percentiles. previous_ is already updated, so the next gap is
  // measured from here.
  if (!gap || framesSeen_ <= kWarmUp || *gap > kLongGap) {
    clearPending();
    return;
  }
  pending_[index("frame")] = *gap;
  // What the render phase does not account for: a 16.7 ms gap with 6 ms of render leaves 10.7 ms.
  // With no render time pending, the whole gap counts.
  pending_[index("outside")] = std::max(0.0, *gap - pending_[index("render")].value_or(0));
  for (std::size_t i = 0; i < kPhases.size(); ++i) {
    if (!pending_[i]) continue;
    samples_[i].push_back(*pending_[i]);
    // Samples are stored in order of arrival, so the front one is the oldest; summary sorts a copy
    // to keep that order.
    if (samples_[i].size() > kKept) samples_[i].erase(samples_[i].begin());
  }
  clearPending();
}

FrameTimer::Summary FrameTimer::summary(std::string_view phase) const {
  std::size_t i = index(phase);
  if (i >= kPhases.size() || samples_[i].empty()) return {};
  std::vector<double> sorted = samples_[i];
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) {
    // With 120 samples the median is index 60, the 61st smallest; no interpolation takes place.
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(std::floor(sorted.size() * q)))];
  };
  return {sorted.size(), at(0.5), at(0.95), sorted.back()};
}

std::vector<std::string> FrameTimer::lines() const {
  Summary frames = summary("frame");
  // The rate comes from the median gap, so a few slow frames hardly move it: 16.7 ms gives 60.
  long fps = frames.count > 0 && frames.median > 0 ? std::lround(1000.0 / frames.median) : 0;
  std::vector<std::string> result = {"fps " + std::to_string(fps) + "   ms: p50 / p95 / max"};
  if (!sizeText_.empty()) result.push_back(sizeText_);
  if (!rendererName_.empty()) result.push_back(rendererName_.substr(0, 44));
  std::size_t from = 0;
  // Splits the note at line breaks; a trailing break yields one last empty line.
  while (!probeNote_.empty() && from <= probeNote_.size()) {
    std::size_t cut = probeNote_.find('\n', from);
    result.push_back(probeNote_.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  for (std::string_view phase : kPhases) {
    Summary s = summary(phase);
    if (s.count == 0) continue;
    std::string name(phase);
    // Nine characters fit the longest phase names, such as "fogUpload", so the number columns line
    // up.
    name.resize(std::max<std::size_t>(name.size(), 9), ' ');
    result.push_back(name + " " + padded(s.median, 5) + " " + padded(s.p95, 6) + " " + padded(s.worst, 6));
  }
  return result;
}

void FrameTimer::drawBox(Canvas& c) const {
  if (!enabled_) return;
  std::vector<std::string> text = lines();
  c.save();
  // The box is placed in untransformed surface coordinates whatever the caller had set; the save
  // and restore around it give the caller's state back.
  c.resetTransform();
  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
  c.setGlobalAlpha(1);
  c.setFillStyle("rgba(4, 6, 12, 0.82)");
  c.fillRect(10, 58, 260, 15.0 * text.size() + 12);
  c.setFillStyle("#d8f3ff");
  c.setTextBaseline(TextBaseline::Top);
  c.setTextAlign(TextAlign::Left);
  c.setFont("12px ui-monospace, SFMono-Regular, Menlo, monospace");
  for (std::size_t i = 0; i < text.size(); ++i) c.fillText(text[i], 18, 65 + 15.0 * i);
  c.restore();
}

}  // namespace podem
