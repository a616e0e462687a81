// CairoText: lays out one line of canvas text with Pango — font by weight, size and family list,
// letter spacing after every character — and measures, paints or outlines it on a cairo context.
// Hinting is off, so widths scale exactly with the font size. Owned by CairoCanvas.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <string_view>

#include "engine/css_font.h"

namespace podem {

class CairoText {
 public:
  CairoText();
  ~CairoText();
  CairoText(const CairoText&) = delete;
  CairoText& operator=(const CairoText&) = delete;

  // Lays out `text`; the getters below then describe it.
  void prepare(std::string_view text, const CssFont& font, double letterSpacing);
  // Advance width with the spacing after every character, as a canvas measures it.
  double width() const { return width_; }
  // The font's ascent and descent above and below the alphabetic baseline.
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  // Paints the glyphs (show) or adds their outlines to the path (outline), the alphabetic
  // baseline starting at (x, y) in the user space of `cr`.
  void show(cairo_t* cr, double x, double y) const;
  void outline(cairo_t* cr, double x, double y) const;

 private:
  void applyFont(const CssFont& font);
  void moveToLayoutTop(cairo_t* cr, double x, double y) const;

  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
  CssFont font_;
  bool fontApplied_ = false;
  double width_ = 0.0;
  double ascent_ = 0.0;
  double descent_ = 0.0;
};

}  // namespace podem
