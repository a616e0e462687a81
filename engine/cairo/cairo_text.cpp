#include "engine/cairo/cairo_text.h"

#include <algorithm>

#include "engine/cairo/bundled_fonts.h"

namespace podem {

namespace {

// Pango keeps a size as an integer of 1/1024 px, and cairo rasterises each glyph whole: a font beyond
// this size overflows the one and has the other allocate without bound.
constexpr double kLargestFontPx = 2048.0;

}  // namespace

CairoText::CairoText() {
  BundledFonts::ensureRegistered();
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_, FALSE);
  layout_ = pango_layout_new(context_);
}

CairoText::~CairoText() {
  g_object_unref(layout_);
  g_object_unref(context_);
}

void CairoText::applyFont(const CssFont& font) {
  if (fontApplied_ && font == font_) return;
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family.c_str());
  pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight));
  pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description, std::min(font.sizePx, kLargestFontPx) * PANGO_SCALE);
  pango_layout_set_font_description(layout_, description);
  PangoFontMetrics* metrics = pango_context_get_metrics(context_, description, nullptr);
  ascent_ = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
  descent_ = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
  pango_font_metrics_unref(metrics);
  pango_font_description_free(description);
  font_ = font;
  fontApplied_ = true;
}

void CairoText::prepare(std::string_view text, const CssFont& font, double letterSpacing) {
  applyFont(font);
  // A canvas draws one line: line breaks and tabs are blanks. Broken UTF-8 shows replacement marks.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  for (gchar* ch = valid; *ch != '\0'; ++ch) {
    if (*ch == '\n' || *ch == '\r' || *ch == '\t' || *ch == '\f') *ch = ' ';
  }
  pango_layout_set_text(layout_, valid, -1);
  g_free(valid);
  PangoAttrList* attributes = pango_attr_list_new();
  if (letterSpacing != 0.0)
    pango_attr_list_insert(attributes,
                           pango_attr_letter_spacing_new(static_cast<int>(letterSpacing * PANGO_SCALE)));
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  // Pango spaces only between characters; a canvas also counts the spacing after the last one.
  width_ = static_cast<double>(logical.width) / PANGO_SCALE + (text.empty() ? 0.0 : letterSpacing);
}

void CairoText::moveToLayoutTop(cairo_t* cr, double x, double y) const {
  cairo_move_to(cr, x, y - static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE);
}

void CairoText::show(cairo_t* cr, double x, double y) const {
  moveToLayoutTop(cr, x, y);
  pango_cairo_show_layout(cr, layout_);
}

void CairoText::outline(cairo_t* cr, double x, double y) const {
  moveToLayoutTop(cr, x, y);
  pango_cairo_layout_path(cr, layout_);
}

}  // namespace podem
