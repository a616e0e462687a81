/*
 * Drives a frame in one direction: timestamp to step count, that many steps, then a single render.
 * sizeSurface hands the same layout to input and drawing surface, so both work from one size.
 */
#include "engine/engine_frame.h"

#include <stdexcept>
#include <utility>

namespace podem {

EngineFrame::EngineFrame(Input& input, ClientSizeSource clientSize, EngineSurface& surface)
    : input_(input), clientSize_(std::move(clientSize)), surface_(surface) {}

void EngineFrame::configure(const SurfaceSettings& settings) {
  if (started_) throw std::logic_error("EngineFrame: surface settings are fixed once started");
  settings_ = settings;
}

void EngineFrame::start(EngineCallbacks callbacks) {
  if (started_) throw std::logic_error("EngineFrame: already started");
  callbacks_ = std::move(callbacks);
  // Set before init runs, so calling configure or start from that hook throws.
  started_ = true;
  sizeSurface();
  if (callbacks_.init) callbacks_.init();
  // With nothing accumulated yet, timestamp 0 still yields one step, so update runs before the
  // first render.
  frame(0);
}

void EngineFrame::frame(double timestampMs) {
  const FrameAccumulator::Tick tick = accumulator_.advance(timestampMs);
  realTime_ += tick.elapsedMs / 1000;
  for (int i = 0; i < tick.steps; ++i) step();
  if (tick.steps == 0) sizeSurface();
  render();
}

void EngineFrame::step() {
  // Computed from the count, not summed, so rounding errors do not build up; the 61st step sees 60
  // / 60 = 1.
  engineTime_ = static_cast<double>(stepCount_) / kStepsPerSecond;
  ++stepCount_;
  sizeSurface();
  input_.beginStep();
  if (callbacks_.update) callbacks_.update(kFixedStep);
  if (callbacks_.postUpdate) callbacks_.postUpdate(kFixedStep);
  input_.endStep(kFixedStep);
}

void EngineFrame::sizeSurface() {
  const ClientSize client = clientSize_();
  layout_ = layoutSurface(client.width, client.height, settings_);
  input_.setSurfaceLayout(layout_);
  surface_.resize(layout_.width, layout_.height);
}

void EngineFrame::render() {
  surface_.beginRender();
  if (callbacks_.render) callbacks_.render();
  if (callbacks_.postRender) callbacks_.postRender();
}

}  // namespace podem
