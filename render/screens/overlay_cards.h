// OverlayCards: the state overlay over the arena — the pause button while playing, the pause card
// ("PAUSED", resume, music, sound, menu, track buttons and the track's title) and the game-over
// card ("GAME OVER", the score counting up, the best line, retry and menu). Titles use the square
// title face with glow, landing flash and glint. It remembers which button was focused and since
// when, so a newly focused button pulses once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/canvas.h"
#include "render/screens/overlay_layout.h"
#include "render/shared/screen_state.h"
#include "sim/run_state.h"

namespace podem {

struct OverlayView {
  SafeFrame safe;
  std::string track;
  RunState state = RunState::Ready;
  int score = 0;
  int bestScore = 0;
  std::optional<std::string> bestName;
  bool recordTaken = false;
  int beat = 0;
  double held = 0;  // seconds since the pause began
  double time = 0;  // the controller's overlay clock
  double age = 0;   // seconds in GAME_OVER
  std::optional<OverlayButtonId> focus;
  MenuSettings menu;
  int orbits = 3;
  std::string difficulty = "pilot";
};

class OverlayCards {
 public:
  void draw(Canvas& c, double width, double height, double pixelScale, const OverlayView& view);

  // sin(πu / 0.65)² for u < 0.65 seconds after the focus or state last changed, else 0.
  double focusPulse(const OverlayView& view);

 private:
  struct Word {
    std::string text;
    double dy = 0;
    double size = 0;
    bool warm = false;
    std::function<double(int)> appearance;
    double rise = 0.5;
    double blaze = 0;
  };

  void drawCardWords(Canvas& c, double width, const OverlayLayout& layout, const OverlayView& view,
                     double dim);
  void drawFaceWord(Canvas& c, double width, const OverlayLayout& layout, double time, const Word& word);
  static void drawCardLine(Canvas& c, double width, const OverlayLayout& layout, const std::string& text,
                           double dy, double size, std::string_view colour, double opacity, double blaze);
  void drawButton(Canvas& c, double width, double height, const OverlayLayout& layout,
                  const OverlayButton& button, int index, const OverlayView& view, double pulse);
  static void drawButtonIcon(Canvas& c, const OverlayButton& button, const OverlayView& view, double k,
                             std::string_view core, bool focused);
  static void drawSparks(Canvas& c, const OverlayButton& button, double a, double time);
  static void drawPauseButton(Canvas& c, const OverlayLayout& layout, const OverlayView& view);
  static std::string bestLine(const OverlayView& view, double shown, double& blaze, std::string& colour);

  std::optional<OverlayButtonId> pulseFocus_;
  RunState pulseState_ = RunState::Boot;
  double pulseSince_ = 0;
  double pulseLastTime_ = 0;
};

}  // namespace podem
