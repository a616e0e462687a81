/*
 * Translates canvas state into cairo's own terms and writes it onto the context passed in, which
 * keeps the settings for whatever is stroked next.
 */
#include "engine/cairo/cairo_line_settings.h"

namespace podem {

cairo_matrix_t cairoMatrix(const AffineTransform& t) {
  return {t.a, t.b, t.c, t.d, t.e, t.f};
}

void applyCairoLineSettings(cairo_t* cr, double width, LineCap cap, LineJoin join,
                            const std::vector<double>& dash, double dashOffset) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                         : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                  : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                          : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                    : CAIRO_LINE_JOIN_MITER);
  // Cairo puts the context into an error state when every dash length is zero, so such a pattern,
  // like an empty list, switches dashing off instead.
  double total = 0;
  for (double d : dash) total += d;
  if (total > 0) {
    cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), dashOffset);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

}  // namespace podem
