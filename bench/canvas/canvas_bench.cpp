// Canvas benchmark: a fixed arena-like frame drawn on the cairo backend at the two surface sizes
// that matter (the default portrait window and a 1080p landscape one), in milliseconds per frame.
// Its figures are the baseline any faster backend is held against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"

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

void drawFrame(CairoSurface& surface, std::initializer_list<Layer> layers) {
  const int w = surface.width();
  const int h = surface.height();
  surface.setSize(w, h);  // every frame starts from a cleared surface, as in the game
  Canvas& c = surface.canvas();
  c.setFillStyle("#090a0f");
  c.fillRect(0, 0, w, h);
  const double scale = std::min(w, h) / 400.0;
  for (Layer layer : layers) layer(c, w, h, scale);
}

void runFrames(benchmark::State& state, std::initializer_list<Layer> layers) {
  CairoSurface surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  drawFrame(surface, layers);  // font loading and first-use caches stay out of the figures
  for (auto _ : state) {
    drawFrame(surface, layers);
    benchmark::DoNotOptimize(surface.pixels());
  }
}

// The whole frame.
void BM_ArenaFrame(benchmark::State& state) {
  runFrames(state, {backdropLayer, starLayer, orbitLayer, glowLayer, hudLayer});
}

// Each layer alone on a cleared frame, to show where the time goes.
void BM_RadialBackdrop(benchmark::State& state) {
  runFrames(state, {backdropLayer});
}
void BM_SmallDiscs(benchmark::State& state) {
  runFrames(state, {starLayer});
}
void BM_OrbitStrokes(benchmark::State& state) {
  runFrames(state, {orbitLayer});
}
void BM_ShadowedDiscs(benchmark::State& state) {
  runFrames(state, {glowLayer});
}
void BM_TextLines(benchmark::State& state) {
  runFrames(state, {hudLayer});
}

void frameSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h"})->Args({620, 920})->Args({1458, 1080})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ArenaFrame)->Apply(frameSizes);
BENCHMARK(BM_RadialBackdrop)->Apply(frameSizes);
BENCHMARK(BM_SmallDiscs)->Apply(frameSizes);
BENCHMARK(BM_OrbitStrokes)->Apply(frameSizes);
BENCHMARK(BM_ShadowedDiscs)->Apply(frameSizes);
BENCHMARK(BM_TextLines)->Apply(frameSizes);

}  // namespace
}  // namespace podem

BENCHMARK_MAIN();
