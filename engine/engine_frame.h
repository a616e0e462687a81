// EngineFrame: the fixed-step frame loop. The host calls frame() once per display refresh with
// the refresh's timestamp; the engine runs 60 updates per simulated second (at most three per
// displayed frame), sizes the drawing surface to the window before every step and before a
// render that had no step, settles input around every update, and renders once per frame.
// The surface itself belongs to the host and is reached through EngineSurface.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/engine_callbacks.h"
#include "engine/engine_surface.h"
#include "engine/frame_accumulator.h"
#include "engine/input.h"
#include "engine/surface_layout.h"

namespace podem {

class EngineFrame {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;
  static constexpr int kStepsPerSecond = 60;

  struct ClientSize {
    double width = 0;  // layout pixels
    double height = 0;
  };
  using ClientSizeSource = std::function<ClientSize()>;

  EngineFrame(Input& input, ClientSizeSource clientSize, EngineSurface& surface);

  // Fixed before start.
  void configure(const SurfaceSettings& settings);
  // Sizes the surface, runs init, then runs the first frame at once.
  void start(EngineCallbacks callbacks);
  void frame(double timestampMs);

  int surfaceWidth() const { return layout_.width; }
  int surfaceHeight() const { return layout_.height; }
  const SurfaceRect& surfacePlacement() const { return layout_.display; }
  const SurfaceLayout& surfaceLayout() const { return layout_; }
  double engineTime() const { return engineTime_; }
  double realTime() const { return realTime_; }
  std::int64_t stepCount() const { return stepCount_; }

 private:
  void step();
  void sizeSurface();
  void render();

  Input& input_;
  ClientSizeSource clientSize_;
  EngineSurface& surface_;
  SurfaceSettings settings_;
  EngineCallbacks callbacks_;
  FrameAccumulator accumulator_;
  SurfaceLayout layout_;
  std::int64_t stepCount_ = 0;
  double engineTime_ = 0;
  double realTime_ = 0;
  bool started_ = false;
};

}  // namespace podem
