// AppIcon: draws the application icon at one pixel size with the game's canvas. From 48 pixels up
// it draws the full motif with glows; below that a simplified one — two orbits and the craft, lines
// at least a pixel wide and centred on the pixel grid, no blur — so the small sizes stay crisp.
#pragma once

namespace podem {
class Canvas;
}

namespace podem::assetgen {

class AppIcon {
 public:
  // Draws on a transparent `size` × `size` canvas.
  static void draw(Canvas& canvas, int size);

 private:
  static void drawTile(Canvas& canvas, double size, bool detailed);
  static void drawFull(Canvas& canvas, double size);
  static void drawSimple(Canvas& canvas, int size);
};

}  // namespace podem::assetgen
