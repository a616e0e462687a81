// Canvas benchmark: a fixed arena-like frame drawn on each backend — cairo, and the GL canvas
// through a headless OpenGL ES 3.0 context — at the two surface sizes that matter (the default
// portrait window and a 1080p landscape one). Times are wall clock per frame, with the GPU's work
// finished inside each frame; the counters give the process's CPU and the drawing thread's own CPU
// per frame (on a software GL the rasteriser works on threads of its own).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"
#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_surface.h"

namespace podem {
namespace {

constexpr double kPi = std::numbers::pi;

void disc(Canvas& c, double x, double y, double r) {
  c.beginPath();
  c.arc(x, y, r, 0, 2 * kPi);
  c.fill();
}

// Four full-surface radial gradients: the sky wash and three nebulae.
void drawBackdrop(Canvas& c, double w, double h) {
  const double reach = std::hypot(w, h);
  const char* cores[4] = {"rgba(20, 26, 48, 1)", "rgba(86, 122, 224, 0.35)", "rgba(224, 150, 84, 0.3)",
                          "rgba(150, 96, 224, 0.3)"};
  for (int i = 0; i < 4; ++i) {
    const double x = w * (0.2 + 0.25 * i);
    const double y = h * (0.3 + 0.15 * (i % 2));
    auto g = Gradient::radial(x, y, 0, x, y, reach * (i == 0 ? 0.8 : 0.35));
    g.addColorStop(0, cores[i]);
    g.addColorStop(0.55, "rgba(52, 74, 150, 0.12)");
    g.addColorStop(1, "rgba(9, 10, 15, 0)");
    c.setFillStyle(g);
    c.fillRect(0, 0, w, h);
  }
}

void drawStars(Canvas& c, double w, double h) {
  c.setFillStyle("rgba(238, 246, 255, 0.86)");
  for (int i = 0; i < 90; ++i) {
    const double x = std::fmod(i * 97.31, 1.0 * w);
    const double y = std::fmod(i * 61.73 + i * i * 0.37, 1.0 * h);
    disc(c, x, y, 1.2 + (i % 3) * 0.7);
  }
}

// 39 wide translucent orbit halos and 104 hazard and orbit arcs about the arena centre.
void drawOrbits(Canvas& c, double cx, double cy, double scale) {
  c.setLineWidth(14 * scale);
  for (int i = 0; i < 39; ++i) {
    c.setStrokeStyle(i % 2 ? "rgba(90, 214, 255, 0.06)" : "rgba(255, 208, 112, 0.05)");
    c.beginPath();
    c.arc(cx, cy, (50 + (i % 3) * 44 + i * 0.8) * scale, 0, 2 * kPi);
    c.stroke();
  }
  c.setLineWidth(4 * scale);
  c.setLineCap(LineCap::Round);
  for (int i = 0; i < 104; ++i) {
    const double start = i * 0.61;
    c.setStrokeStyle(i % 3 == 0 ? "#ff5b7c" : i % 3 == 1 ? "#ff8c63" : "rgba(232, 238, 255, 0.24)");
    c.beginPath();
    c.arc(cx, cy, (64 + (i % 3) * 44) * scale, start, start + 0.35 + (i % 5) * 0.1);
    c.stroke();
  }
}

void drawHud(Canvas& c, double w, double scale) {
  c.setFillStyle("#f6f7fb");
  c.setFont("600 " + std::to_string(static_cast<int>(14 * scale)) + "px Inter, system-ui, sans-serif");
  c.setLetterSpacing(1);
  for (int i = 0; i < 20; ++i) {
    c.setTextAlign(i % 2 ? TextAlign::Right : TextAlign::Left);
    c.fillText("SCORE 12840  HEAT x3  " + std::to_string(i), i % 2 ? w - 12 : 12, (24 + i * 18) * scale);
  }
  c.setLetterSpacing(0);
}

void drawGlowingDiscs(Canvas& c, double cx, double cy, double scale) {
  c.save();
  c.setShadowColor("#58d6ff");
  c.setShadowBlur(16 * scale);
  c.setFillStyle("#f7fbff");
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * kPi / 10;
    disc(c, cx + std::cos(a) * 108 * scale, cy + std::sin(a) * 108 * scale, 6 * scale);
  }
  c.restore();
}

// One layer of the frame, drawn on a surface of a given size.
using Layer = void (*)(Canvas& c, double w, double h, double scale);

void backdropLayer(Canvas& c, double w, double h, double) {
  drawBackdrop(c, w, h);
}
void starLayer(Canvas& c, double w, double h, double) {
  drawStars(c, w, h);
}
void orbitLayer(Canvas& c, double w, double h, double scale) {
  drawOrbits(c, w / 2, h / 2, scale);
}
void glowLayer(Canvas& c, double w, double h, double scale) {
  drawGlowingDiscs(c, w / 2, h / 2, scale);
}
void hudLayer(Canvas& c, double w, double, double scale) {
  drawHud(c, w, scale);
}

void drawFrame(Surface& surface, std::initializer_list<Layer> layers) {
  const int w = surface.width();
  const int h = surface.height();
  surface.setSize(w, h);  // every frame starts from a cleared surface, as in the game
  Canvas& c = surface.canvas();
  c.setFillStyle("#090a0f");
  c.fillRect(0, 0, w, h);
  const double scale = std::min(w, h) / 400.0;
  for (Layer layer : layers) layer(c, w, h, scale);
}

double cpuMilliseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs the frames on a surface, each one finished by `land` (pixels flushed, GPU work done).
template <typename Land>
void measureFrames(benchmark::State& state, Surface& surface, std::initializer_list<Layer> layers,
                   Land land) {
  drawFrame(surface, layers);  // font loading, shader building and first-use caches stay out of the figures
  land();
  const double process = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
  const double thread = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
  for (auto _ : state) {
    drawFrame(surface, layers);
    land();
  }
  using benchmark::Counter;
  state.counters["process_cpu_ms"] =
      Counter(cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - process, Counter::kAvgIterations);
  state.counters["thread_cpu_ms"] =
      Counter(cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - thread, Counter::kAvgIterations);
}

void runCairo(benchmark::State& state, std::initializer_list<Layer> layers) {
  CairoSurface surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  measureFrames(state, surface, layers, [&] { benchmark::DoNotOptimize(surface.pixels()); });
}

void runGl(benchmark::State& state, std::initializer_list<Layer> layers) {
  std::string reason;
  const auto context = EglHeadlessContext::create(16, 16, reason);
  if (!context) {
    state.SkipWithError(("no headless OpenGL ES 3.0 context: " + reason).c_str());
    return;
  }
  GlSurface surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  measureFrames(state, surface, layers, [&] {
    surface.finish();
    glFinish();
  });
}

// The whole frame, then each layer alone on a cleared frame, to show where the time goes.
#define CANVAS_BENCHMARKS(Backend, run)                                  \
  void BM_##Backend##ArenaFrame(benchmark::State& s) {                   \
    run(s, {backdropLayer, starLayer, orbitLayer, glowLayer, hudLayer}); \
  }                                                                      \
  void BM_##Backend##RadialBackdrop(benchmark::State& s) {               \
    run(s, {backdropLayer});                                             \
  }                                                                      \
  void BM_##Backend##SmallDiscs(benchmark::State& s) {                   \
    run(s, {starLayer});                                                 \
  }                                                                      \
  void BM_##Backend##OrbitStrokes(benchmark::State& s) {                 \
    run(s, {orbitLayer});                                                \
  }                                                                      \
  void BM_##Backend##ShadowedDiscs(benchmark::State& s) {                \
    run(s, {glowLayer});                                                 \
  }                                                                      \
  void BM_##Backend##TextLines(benchmark::State& s) {                    \
    run(s, {hudLayer});                                                  \
  }                                                                      \
  BENCHMARK(BM_##Backend##ArenaFrame)->Apply(frameSizes);                \
  BENCHMARK(BM_##Backend##RadialBackdrop)->Apply(frameSizes);            \
  BENCHMARK(BM_##Backend##SmallDiscs)->Apply(frameSizes);                \
  BENCHMARK(BM_##Backend##OrbitStrokes)->Apply(frameSizes);              \
  BENCHMARK(BM_##Backend##ShadowedDiscs)->Apply(frameSizes);             \
  BENCHMARK(BM_##Backend##TextLines)->Apply(frameSizes);

void frameSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h"})->Args({620, 920})->Args({1458, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
}

CANVAS_BENCHMARKS(Cairo, runCairo)
CANVAS_BENCHMARKS(Gl, runGl)

}  // namespace
}  // namespace podem

BENCHMARK_MAIN();
