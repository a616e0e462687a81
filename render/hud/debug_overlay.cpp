/*
 * Formats the debug values as text lines and paints them in a translucent box at a fixed place on
 * the surface. lines builds the strings without touching the canvas; draw does nothing unless the
 * values are enabled, then sizes the box from the number of lines.
 */
#include "render/hud/debug_overlay.h"

#include <cmath>
#include <cstdio>

#include "render/shared/colour_text.h"

namespace podem {
namespace {

// snprintf bounds the write, so an extremely long number is cut to 47 characters instead of
// overrunning the buffer.
std::string fixed(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

}  // namespace

std::vector<std::string> DebugOverlay::lines(const DebugValues& v) {
  return {
      "FPS " + fixed(v.fps, 0),
      "seed " + v.seed,
      "score " + std::to_string(v.score),
      "D " + fixed(v.difficulty, 2),
      "speed " + fixed(v.speed, 2),
      "reaction " + fixed(v.reaction, 2),
      "chain " + std::to_string(v.chain),
      "pattern " + v.pattern,
      "strain " + formatAlpha(v.strain),
      "sky " + std::to_string(v.alive) + "/" + std::to_string(v.total) + " +" + std::to_string(v.restored),
  };
}

void DebugOverlay::draw(Canvas& c, const DebugValues& values) {
  if (!values.enabled) return;
  std::vector<std::string> text = lines(values);
  c.save();
  // Drops any arena transform so the coordinates below are measured on the surface itself; it
  // follows save so that restore brings the caller's transform back.
  c.resetTransform();
  c.setGlobalAlpha(1);
  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
  c.setFillStyle("rgba(4, 6, 12, 0.72)");
  // Ten lines give a height of 172. The 16 per line must match the step in the text loop, and the
  // 12 covers padding above and below.
  c.fillRect(10, 58, 180, 16.0 * text.size() + 12);
  c.setFillStyle("#d8f3ff");
  c.setFont("12px ui-monospace, SFMono-Regular, Menlo, monospace");
  c.setTextAlign(TextAlign::Left);
  c.setTextBaseline(TextBaseline::Top);
  for (std::size_t i = 0; i < text.size(); ++i) c.fillText(text[i], 18, 66 + 16.0 * i);
  c.restore();
}

}  // namespace podem
