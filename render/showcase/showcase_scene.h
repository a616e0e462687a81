// The showcase: one animated picture that exercises every feature of the drawing surface — the
// three gradient kinds, the four compositing modes, shadows, dashes, caps and joins, curves and
// ellipses, text with alignment, baselines, spacing and squeezing, and offscreen surfaces drawn
// smoothed and pixelated. `podem` shows it until the game's screens exist; podem-showcase renders
// it to PNG; it remains the visual check of any drawing backend.
#pragma once

#include "engine/canvas.h"

namespace podem {

// Paints the whole width × height surface; `timeSeconds` drives the gentle animation.
void drawShowcaseScene(podem::Canvas& canvas, int width, int height, double timeSeconds);

}  // namespace podem
