// EngineCallbacks: the five hooks the game hands to EngineFrame when it starts. init runs once
// before the first frame; update and postUpdate once per fixed step with the step length; render
// and postRender once per displayed frame, after the surface has been sized and cleared.
// Any hook may be left empty.
#pragma once

#include <functional>

namespace podem {

struct EngineCallbacks {
  std::function<void()> init;
  std::function<void(double dt)> update;
  std::function<void(double dt)> postUpdate;
  std::function<void()> render;
  std::function<void()> postRender;
};

}  // namespace podem
