/*
 * Marks a replay on top of the arena with a line of text and rings spreading from the craft. The
 * tap ages arrive in the view and the craft's position in the snapshot, so each frame is drawn
 * from its arguments alone. The rings are drawn first, and the text then replaces the alpha and
 * shadow settings they leave behind.
 */
#include "render/hud/replay_tag.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/easing.h"
#include "core/game_config.h"
#include "core/json_text.h"
#include "render/shared/arena_layout.h"
#include "render/shared/easing.h"
#include "render/shared/font_text.h"

namespace podem {

namespace {

constexpr std::string_view kShell = "#ffcf87";
constexpr std::string_view kCore = "#fff4cf";

// The tag's text size, as the notice line sizes its own.
double textSize(double width, double height) {
  return std::max(12.0, 0.021 * std::min(width, height));
}

}  // namespace

std::string ReplayTag::text(const ReplayTagView& tag) {
  std::string text = "REPLAY · " + (tag.name.empty() ? std::string("———") : tag.name) + " · " +
                     formatJsonNumber(std::round(tag.score));
  if (tag.speed > 1) text += " · " + std::to_string(tag.speed) + "×";
  return text;
}

void ReplayTag::draw(Canvas& c, double width, double height, const RunSnapshot& snapshot,
                     const ReplayTagView& tag, const SafeFrame& safe) {
  const double s = textSize(width, height);
  c.save();
  // Sizes and positions below are in surface pixels, so the caller's transform is dropped here;
  // the restore at the end brings it back.
  c.resetTransform();
  drawPulses(c, width, height, snapshot, tag);
  c.setTextAlign(TextAlign::Center);
  c.setTextBaseline(TextBaseline::Middle);
  c.setLetterSpacing(std::round(0.2 * s * 100) / 100);
  c.setFont(fontText(700, s));
  c.setFillStyle(kCore);
  c.setGlobalAlpha(0.9);
  c.setShadowColor(kShell);
  c.setShadowBlur(1.2 * s);
  c.fillText(text(tag), safe.x + safe.width / 2, safe.y + 2.2 * s);
  c.setLetterSpacing(0);
  c.restore();
}

// Each recent tap rings out from the craft's position and fades.
void ReplayTag::drawPulses(Canvas& c, double width, double height, const RunSnapshot& snapshot,
                           const ReplayTagView& tag) {
  // Without lanes there are no radii to lay the arena out from, so no craft position can be found.
  if (snapshot.lanes.empty()) return;
  std::vector<double> radii;
  const PlayerConfig player = baseConfig().player;
  for (Lane lane : snapshot.lanes) radii.push_back(laneRadius(lane, player));
  const ArenaLayout layout = ArenaLayout::compute(width, height, radii);
  const ScreenPoint craft = layout.at(snapshot.player.angle, snapshot.player.radius);
  c.setStrokeStyle(kShell);
  c.setShadowColor(kShell);
  for (double age : tag.pulseAges) {
    // Progress from 0 to 1: at age 0.15, p is 0.5 and eased 0.875, giving a radius of 22.75 ×
    // scale at alpha 0.425.
    const double p = clamp01(age / kPulseSeconds);
    // Ages past the pulse length are skipped here, so the list may still hold finished taps.
    if (p >= 1) continue;
    const double eased = easeOutCubic(p);
    c.setGlobalAlpha(0.85 * (1 - p));
    c.setLineWidth(std::max(1.0, 2.4 * layout.scale * (1 - p)));
    c.setShadowBlur(8 * layout.scale);
    c.beginPath();
    c.arc(craft.x, craft.y, (7 + 18 * eased) * layout.scale, 0, 2 * std::numbers::pi);
    c.stroke();
  }
}

}  // namespace podem
