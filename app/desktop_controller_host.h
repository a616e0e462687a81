// DesktopControllerHost: the ControllerHost of the real game, over the DesktopHost — the engine's
// surface layout, the SDL cursor and text input, the system's link opener, the steady and wall
// clocks, and the host's display rate meter.
#pragma once

#include "app/controller_host.h"
#include "app/desktop_host.h"

namespace podem {

// The studio's own page, opened from the sign on the title screen.
inline constexpr const char* kStudioPage = "https://mossgate.studio/";

class DesktopControllerHost : public ControllerHost {
 public:
  explicit DesktopControllerHost(DesktopHost& host) : host_(host) {}

  SurfaceLayout surfaceLayout() const override { return host_.engine().surfaceLayout(); }
  void setHandCursor(bool hand) override { host_.setHandCursor(hand); }
  void setTextEntry(bool on) override { host_.setTextEntry(on); }
  void openStudioPage() override { host_.links().open(kStudioPage); }
  double monotonicMs() const override;
  double wallClockMs() const override;

 private:
  DesktopHost& host_;
};

}  // namespace podem
