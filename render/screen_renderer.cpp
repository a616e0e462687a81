/*
 * Picks one screen for the frame and draws it on the canvas. The hall, the signing card and the
 * Ready screens are tested in that order and return at once, so the arena is reached only when
 * none of them applies. For an arena frame, a callback handed to the arena draws either the replay
 * tag or the overlay, whose data overlayViewOf gathers from the run snapshot and the screen state.
 */
#include "render/screen_renderer.h"

#include "render/hud/notice_line.h"
#include "render/hud/replay_tag.h"
#include "render/screens/guide_cards.h"
#include "render/screens/hall_card.h"
#include "render/screens/signing_card.h"

namespace podem {

ScreenRenderer::ScreenRenderer(LaunchSettings flags) : arena_(std::move(flags)) {}

// Width and height serve only as the fallback safe frame, the whole surface from its origin, when
// the screen state names none.
OverlayView ScreenRenderer::overlayViewOf(const RunSnapshot& snapshot, const ScreenState& screen,
                                          double width, double height) {
  OverlayView view;
  view.safe = screen.safe.value_or(SafeFrame{0, 0, width, height});
  view.track = screen.track;
  view.state = snapshot.state;
  view.score = snapshot.score;
  view.bestScore = snapshot.bestScore;
  view.bestName = screen.bestName;
  view.recordTaken = snapshot.record.struck;
  view.beat = snapshot.record.beat;
  view.held = snapshot.pausedTime;
  view.time = screen.overlayTime;
  view.age = snapshot.gameOverAge;
  view.focus = screen.overlayFocus;
  view.menu = screen.menu;
  view.orbits = static_cast<int>(snapshot.lanes.size());
  view.difficulty = screen.menu.difficulty;
  return view;
}

void ScreenRenderer::render(Canvas& c, int width, int height, const RunSnapshot& snapshot,
                            const ScreenState& screen) {
  const double t = snapshot.menuTime;
  if (screen.hall) {
    HallCard::draw(c, width, height, screen.overlayTime, screen);
    drawNotice(c, width, height, screen);
    return;
  }
  if (screen.sign) {
    SigningCard::draw(c, width, height, screen.overlayTime, screen);
    return;
  }
  if (snapshot.state == RunState::Ready) {
    if (screen.guide) {
      GuideCards::draw(c, width, height, t, screen);
    } else {
      menu_.draw(c, width, height, t, screen, &arena_.passes());
    }
    return;
  }
  // The overlay lies above the collapse and below the notice line, the fog and the disturbance. A
  // replay is only watched: no pause or game-over buttons, its tag instead.
  arena_.render(c, width, height, snapshot, &screen, [&](Canvas& canvas) {
    // The callback captures this call's arguments by reference, so it must not be kept or run
    // after render returns.
    if (screen.replay) {
      ReplayTag::draw(canvas, width, height, snapshot, *screen.replay,
                      screen.safe.value_or(SafeFrame{0, 0, 1.0 * width, 1.0 * height}));
    } else {
      overlay_.draw(canvas, width, height, screen.pixelScale, overlayViewOf(snapshot, screen, width, height));
    }
  });
}

// The hall card's own notice line (a replay's outcome, an export).
void ScreenRenderer::drawNotice(Canvas& c, int width, int height, const ScreenState& screen) {
  // The reset lets the notice be placed in untransformed surface coordinates, and the restore
  // gives the caller's transform back.
  c.save();
  c.resetTransform();
  NoticeLine::draw(c, screen.notice, width, height);
  c.restore();
}

}  // namespace podem
