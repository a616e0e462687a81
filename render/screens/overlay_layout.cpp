/*
 * Turns the run state and safe frame into placed buttons, and finds the one under a point. Drawing
 * and hit testing share compute, so they agree as long as both pass the same arguments. States
 * other than Paused, GameOver and Playing get a centre and scale but no buttons.
 */
#include "render/screens/overlay_layout.h"

#include <algorithm>
#include <cmath>

namespace podem {
namespace {

// Offsets from the safe frame's centre and a radius, in units before scaling.
struct ButtonSpec {
  OverlayButtonId id;
  double dx;
  double dy;
  double radius;
};

constexpr ButtonSpec kPausedButtons[] = {
    {OverlayButtonId::Primary, 0, 0, 44},         {OverlayButtonId::Music, -84, 100, 33.6},
    {OverlayButtonId::Sound, 0, 100, 33.6},       {OverlayButtonId::Menu, 84, 100, 33.6},
    {OverlayButtonId::TrackPrev, -84, 192, 33.6}, {OverlayButtonId::TrackNext, 84, 192, 33.6}};
constexpr ButtonSpec kGameOverButtons[] = {{OverlayButtonId::Primary, 0, 25, 44},
                                           {OverlayButtonId::Menu, 0, 130, 33.6}};

// Height in unscaled units that must fit the safe frame. The pause card's lowest buttons reach 192
// + 33.6 = 225.6 below the centre, and twice that just fits 452.
double cardHeight(RunState state) {
  if (state == RunState::GameOver) return 404;
  return state == RunState::Paused ? 452 : 360;
}

}  // namespace

OverlayLayout OverlayLayout::compute(double pixelScale, RunState state, const SafeFrame& safe) {
  OverlayLayout layout;
  layout.centerX = safe.x + safe.width / 2;
  layout.centerY = safe.y + safe.height / 2;
  // The card shrinks to fit but never grows past pixelScale: a paused frame 226 pixels high caps
  // the scale at 0.5.
  const double a = std::min({pixelScale, safe.width / 280, safe.height / cardHeight(state)});
  layout.scale = a;
  const auto place = [&](const ButtonSpec& shape) {
    layout.buttons.push_back(
        {shape.id, layout.centerX + shape.dx * a, layout.centerY + shape.dy * a, shape.radius * a});
  };
  if (state == RunState::Paused) std::for_each(std::begin(kPausedButtons), std::end(kPausedButtons), place);
  if (state == RunState::GameOver)
    std::for_each(std::begin(kGameOverButtons), std::end(kGameOverButtons), place);
  if (state == RunState::Playing) {
    // Anchored to the bottom right corner, not the centre, with 8.4 scaled units clear on the
    // right and 12.4 below.
    layout.buttons.push_back(
        {OverlayButtonId::Pause, safe.x + safe.width - 42 * a, safe.y + safe.height - 46 * a, 33.6 * a});
  }
  return layout;
}

std::optional<OverlayButtonId> overlayHit(double x, double y, double pixelScale, RunState state,
                                          const SafeFrame& safe) {
  for (const OverlayButton& button : OverlayLayout::compute(pixelScale, state, safe).buttons) {
    if (std::hypot(x - button.x, y - button.y) <= button.radius) return button.id;
  }
  return std::nullopt;
}

std::optional<MenuItemId> menuItemOf(OverlayButtonId button) {
  if (button == OverlayButtonId::Music) return MenuItemId::Music;
  if (button == OverlayButtonId::Sound) return MenuItemId::Sound;
  return std::nullopt;
}

}  // namespace podem
