// Canvas transforms and line settings in cairo's terms. The cairo canvas strokes with them, and
// the GL canvas's glyph rasteriser outlines stroked text with them, so both agree on every setting.
#pragma once

#include <cairo.h>

#include <vector>

#include "engine/affine_transform.h"
#include "engine/canvas_state.h"

namespace podem {

cairo_matrix_t cairoMatrix(const AffineTransform& t);

// Width, cap, join and dashes onto `cr`. A dash pattern of zero length draws as solid, as a canvas does.
void applyCairoLineSettings(cairo_t* cr, double width, LineCap cap, LineJoin join,
                            const std::vector<double>& dash, double dashOffset);

}  // namespace podem
