/*
 * Paints a notice as centred, glowing text over an underline, taking its fade and rise from the
 * view alone, so nothing is kept between frames.
 */
#include "render/hud/notice_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "render/shared/easing.h"
#include "render/shared/font_text.h"

namespace podem {

void NoticeLine::draw(Canvas& c, const std::optional<NoticeView>& notice, double width, double height,
                      std::optional<double> baseline) {
  if (!notice) return;
  double s = std::max(12.0, 0.021 * std::min(width, height));
  double x = width / 2;
  // At entrance 0 the text sits 0.7 of its size below the baseline, and it settles there as
  // entrance reaches 1.
  double y = baseline.value_or(height - 3.2 * s) + (1 - notice->entrance) * 0.7 * s;
  bool arena = notice->kind == "arena";
  std::string_view shell = arena ? "#ffcf87" : "#7ed4ff";
  std::string_view core = arena ? "#fff4cf" : "#eef6ff";
  c.save();
  c.setTextAlign(TextAlign::Center);
  c.setTextBaseline(TextBaseline::Alphabetic);
  c.setLetterSpacing(std::round(0.24 * s * 100) / 100);
  c.setFont(fontText(600, s));
  c.setFillStyle(core);
  c.setGlobalAlpha(clamp01(notice->alpha));
  c.setShadowColor(shell);
  c.setShadowBlur(1.2 * s);
  c.fillText(notice->label, x, y);
  // Measured while the notice's font is still set. Scaling by entrance makes the underline grow
  // outward from the centre as the text rises.
  double half = (c.measureText(notice->label) / 2 + 0.5 * s) * notice->entrance;
  c.setStrokeStyle(shell);
  c.setGlobalAlpha(clamp01(0.55 * notice->alpha));
  c.setLineWidth(std::max(1.0, 0.08 * s));
  c.setLineCap(LineCap::Round);
  c.setShadowBlur(0.9 * s);
  c.beginPath();
  c.moveTo(x - half, y + 0.7 * s);
  c.lineTo(x + half, y + 0.7 * s);
  c.stroke();
  c.setLetterSpacing(0);
  c.restore();
}

}  // namespace podem
