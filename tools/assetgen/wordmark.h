// Wordmark: the studio's name "mossgate" in a rounded lowercase line face of our own — strokes of
// straight lines and circular arcs, like the game's square title face but soft. The studio sign
// draws it; the "o" is an orbit with the craft on it.
#pragma once

namespace podem {
class Canvas;
}

namespace podem::assetgen {

class Wordmark {
 public:
  // Width of the word at x-height `h` (stroke included), in pixels.
  static double width(double h);
  // Strokes the word with its left edge at x and its baseline at y, in the canvas's current stroke
  // style and line width; the craft on the "o" is filled in `accent`.
  static void draw(Canvas& canvas, double x, double y, double h, const char* accent);
  // Stroke width the face is designed for, at x-height `h`.
  static double strokeWidth(double h) { return 0.2 * h; }
};

}  // namespace podem::assetgen
