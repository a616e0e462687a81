/*
 * Draws a fixed word as stroked lines and arcs. Both width and draw walk the same letters with the
 * same advances and gap, so the measured width matches what is drawn as long as the canvas line
 * width equals strokeWidth.
 */
#include "tools/assetgen/wordmark.h"

#include <numbers>
#include <string_view>

#include "engine/canvas.h"

namespace podem::assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGap = 0.3;  // between letters, in x-heights
constexpr std::string_view kWord = "mossgate";

// Letter widths in x-heights, to be kept in step with the shapes in letter: the m spans four arch
// radii of 0.325, which gives 1.3.
double advance(char letter) {
  switch (letter) {
    case 'm':
      return 1.3;
    case 's':
      return 0.62;
    case 't':
      return 0.6;
    default:
      return 1.0;
  }
}

// Each letter's strokes with its left edge at x, baseline at y, x-height h.
void letter(Canvas& c, char ch, double x, double y, double h) {
  const double r = 0.5 * h;
  c.beginPath();
  switch (ch) {
    case 'm': {
      const double a = 0.325 * h;
      c.moveTo(x, y);
      c.lineTo(x, y - h + a);
      c.arc(x + a, y - h + a, a, kPi, 2.0 * kPi);
      c.lineTo(x + 2.0 * a, y);
      c.moveTo(x + 2.0 * a, y - h + a);
      c.arc(x + 3.0 * a, y - h + a, a, kPi, 2.0 * kPi);
      c.lineTo(x + 4.0 * a, y);
      break;
    }
    case 'o':
      c.arc(x + r, y - r, r, 0.0, 2.0 * kPi);
      break;
    case 's': {
      const double q = 0.25 * h;
      const double cx = x + 0.31 * h;
      // The upper bowl ends and the lower one begins at the same point, half the x-height up, so
      // the two arcs join smoothly.
      c.arc(cx, y - 3.0 * q, q, -0.15 * kPi, 0.5 * kPi, true);
      c.arc(cx, y - q, q, -0.5 * kPi, 0.85 * kPi);
      break;
    }
    case 'g':
      c.arc(x + r, y - r, r, 0.0, 2.0 * kPi);
      c.moveTo(x + h, y - h);
      c.lineTo(x + h, y + 0.2 * h);
      c.arc(x + r, y + 0.2 * h, r, 0.0, 0.85 * kPi);
      break;
    case 'a':
      c.arc(x + r, y - r, r, 0.0, 2.0 * kPi);
      c.moveTo(x + h, y - h);
      c.lineTo(x + h, y);
      break;
    case 't':
      c.moveTo(x + 0.25 * h, y - 1.45 * h);
      c.lineTo(x + 0.25 * h, y - 0.2 * h);
      c.arc(x + 0.45 * h, y - 0.2 * h, 0.2 * h, kPi, 0.5 * kPi, true);
      c.lineTo(x + 0.6 * h, y);
      c.moveTo(x, y - h);
      c.lineTo(x + 0.55 * h, y - h);
      break;
    case 'e':
      c.moveTo(x, y - r);
      c.lineTo(x + h, y - r);
      // Starts where the crossbar ends and runs over the top and round, stopping short of the bar
      // to leave the mouth open.
      c.arc(x + r, y - r, r, 0.0, 0.22 * kPi, true);
      break;
    default:
      break;
  }
  c.stroke();
}

}  // namespace

double Wordmark::width(double h) {
  double total = 0.0;
  for (const char ch : kWord) total += advance(ch) * h;
  // Eight letters have seven gaps, and the stroke adds half its width at each end. At h = 100 this
  // gives 714 + 210 + 20 = 944 pixels.
  return total + kGap * h * static_cast<double>(kWord.size() - 1) + strokeWidth(h);
}

void Wordmark::draw(Canvas& canvas, double x, double y, double h, const char* accent) {
  // Moves in by half a stroke so the outer edge of the first letter, not its centre line, lands on
  // x.
  double at = x + strokeWidth(h) / 2.0;
  for (const char ch : kWord) {
    letter(canvas, ch, at, y, h);
    if (ch == 'o') {
      // The craft riding the "o", upper right.
      canvas.save();
      canvas.beginPath();
      // 0.7071 is the cosine of 45 degrees, which puts the dot's centre on the ring itself. The
      // save and restore around it keep the accent's fill and glow off the letters that follow.
      canvas.arc(at + 0.5 * h + 0.5 * h * 0.7071, y - 0.5 * h - 0.5 * h * 0.7071, 0.17 * h, 0.0, 2.0 * kPi);
      canvas.setFillStyle(accent);
      canvas.setShadowColor(accent);
      canvas.fill();
      canvas.restore();
    }
    at += (advance(ch) + kGap) * h;
  }
}

}  // namespace podem::assetgen
