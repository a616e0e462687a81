// What presenting one frame costs: the GL presenter's upload and draw (headless ES 3.0 context,
// finished with glFinish so the work is counted) and the window-surface fallback (SDL's dummy
// video driver), at the default window size, a letterboxed full-HD window and the 2600 cap.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/egl_headless_context.h"
#include "engine/gl/gl_presenter.h"
#include "engine/sdl/software_presenter.h"

namespace {

struct Frame {
  int width;
  int height;
  std::vector<std::uint32_t> words;

  Frame(int w, int h) : width(w), height(h), words(static_cast<std::size_t>(w) * h) {
    for (std::size_t i = 0; i < words.size(); ++i)
      words[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  }
  podem::FrameImage view() const {
    return {width, height, width * 4, reinterpret_cast<const std::uint8_t*>(words.data())};
  }
};

void BM_GlPresent(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  std::string reason;
  auto context = podem::EglHeadlessContext::create(width, height, reason);
  if (!context) {
    state.SkipWithError(reason.c_str());
    return;
  }
  podem::GlPresenter presenter(nullptr);
  const Frame frame(width, height);
  for (auto _ : state) {
    presenter.present(frame.view(), podem::PresentTarget{width, height, 0, 0, width, height});
    glFinish();
  }
}
BENCHMARK(BM_GlPresent)
    ->Args({620, 920})
    ->Args({1458, 1080})
    ->Args({2600, 2600})
    ->Unit(benchmark::kMillisecond);

// Window size, then the frame's size: equal sizes copy, different sizes scale.
void BM_SoftwarePresent(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
  {
    podem::SoftwarePresenter presenter(window);
    const Frame frame(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    for (auto _ : state) {
      presenter.present(frame.view(), podem::PresentTarget{width, height, 0, 0, width, height});
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SoftwarePresent)
    ->Args({620, 920, 620, 920})
    ->Args({620, 920, 310, 460})
    ->Args({1458, 1080, 1458, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
