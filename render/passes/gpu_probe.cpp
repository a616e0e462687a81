/*
 * Times six GPU operations on the live frame and on two scratch surfaces, and formats the mean
 * milliseconds as two lines of text. Each operation goes through the same mean() helper, and a
 * failed prepare or a std::runtime_error turns the whole note into an empty string.
 */
#include "render/passes/gpu_probe.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/canvas.h"

namespace podem {
namespace {

constexpr int kRepetitions = 6;

void fillGradient(Surface& surface) {
  Canvas& c = surface.canvas();
  Gradient ramp = Gradient::linear(0, 0, surface.width(), surface.height());
  ramp.addColorStop(0, "#0a0c14");
  ramp.addColorStop(1, "#243a6a");
  c.setFillStyle(ramp);
  c.fillRect(0, 0, surface.width(), surface.height());
}

void drawInto(Surface& target, Surface& source) {
  Canvas& c = target.canvas();
  c.save();
  // Copy replaces the target's old pixels instead of blending with them; save and restore keep the
  // mode from leaking into later drawing.
  c.setGlobalCompositeOperation(CompositeOperation::Copy);
  c.drawSurface(source, 0, 0, target.width(), target.height());
  c.restore();
}

}  // namespace

std::string GpuProbe::note(ShaderPassHost& host, Surface& frame) {
  try {
    std::string error;
    const int w = std::max(1, frame.width()), h = std::max(1, frame.height());
    std::unique_ptr<Surface> copy = frame.canvas().createSurface(w, h);
    std::unique_ptr<Surface> half = frame.canvas().createSurface(std::max(1, w / 2), std::max(1, h / 2));
    fillGradient(*copy);
    fillGradient(*half);
    bool ok = true;
    // prepare stands first in the expression so it still runs after an earlier failure, while ok
    // stays false once any call has failed.
    const auto prepare = [&](Surface& s) { ok = host.prepare(s, error) && ok; };
    const auto mean = [&](const std::function<void()>& operation) {
      // One untimed round, finished before the clock starts, keeps first-use costs out of the
      // mean. Each timed round includes its own finish().
      operation();
      host.finish();
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kRepetitions; ++i) {
        operation();
        host.finish();
      }
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
             kRepetitions;
    };
    const double live = mean([&] { prepare(frame); });
    const double same = mean([&] { prepare(*copy); });
    const double small = mean([&] { prepare(*half); });
    const double blit = mean([&] { drawInto(*copy, frame); });
    const double fresh = mean([&] { drawInto(*copy, frame), prepare(*copy); });
    // Half the size each way is about a quarter of the pixels, hence the 4 in the label.
    const double fresh4 = mean([&] { drawInto(*half, frame), prepare(*half); });
    if (!ok) return "";
    char text[160];
    std::snprintf(text, sizeof text, "up live %.2f copy %.2f half %.2f blit %.2f\n   fresh %.2f fresh4 %.2f",
                  live, same, small, blit, fresh, fresh4);
    return text;
  } catch (const std::runtime_error&) {
    return "";
  }
}

}  // namespace podem
