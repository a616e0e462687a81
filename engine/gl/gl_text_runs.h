// GlTextRuns: canvas text for the GL backend. Lines are laid out by Pango exactly as the cairo
// backend lays them out (CairoText), and each run is rasterised once by cairo into an 8-bit
// coverage bitmap for its device transform and sub-pixel position, kept in an atlas texture; after
// that drawing the same line again is one textured quad. Measurements are cached too. Owned by
// GlCanvas; the atlas is recycled (after every canvas has flushed) when it is full.
#pragma once

#include <GLES3/gl3.h>
#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/affine_transform.h"
#include "engine/cairo/cairo_text.h"
#include "engine/canvas_state.h"
#include "engine/gl/shelf_packer.h"
#include "engine/gl/stroke_outliner.h"

namespace podem {

class GlResources;

struct TextMetrics {
  double width = 0.0;
  double ascent = 0.0;
  double descent = 0.0;
};

// How a run is rasterised: filled, or stroked with these line settings (user-space units).
struct TextInk {
  bool stroked = false;
  double lineWidth = 1.0;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  std::vector<double> dash;
  double dashOffset = 0.0;
};

// A rasterised run: its atlas rectangle (empty for a run without ink), and the device pixel where
// the rectangle's corner goes.
struct TextRun {
  PixelBox atlas;
  int left = 0;
  int top = 0;
};

class GlTextRuns {
 public:
  static constexpr int kAtlasSize = 2048;
  // Runs larger than this (device pixels) are not rasterised into the atlas.
  static constexpr int kLargestRun = 1024;

  explicit GlTextRuns(GlResources& resources);
  ~GlTextRuns();
  GlTextRuns(const GlTextRuns&) = delete;
  GlTextRuns& operator=(const GlTextRuns&) = delete;

  TextMetrics measure(std::string_view text, const CssFont& font, double letterSpacing);
  // The run for `text` whose alphabetic baseline starts at (left, baseline) in the space that
  // `place` maps to device pixels (`outer` maps the space line settings are measured in); `pad`
  // (in the text's space) covers ink beyond the advance box. Nothing when the run is too large for
  // the atlas.
  std::optional<TextRun> run(std::string_view text, const CssFont& font, double letterSpacing,
                             const TextInk& ink, const AffineTransform& outer, const AffineTransform& place,
                             double left, double baseline, double pad);
  GLuint texture() const { return texture_; }
  // The glyph outlines of `text` placed as for run(), flattened in device space: the way very
  // large text is drawn.
  std::vector<Polygon> outline(std::string_view text, const CssFont& font, double letterSpacing,
                               const AffineTransform& place, double left, double baseline);

 private:
  // Puts the inked part of a bitmap into the atlas; `left` and `top` of the result say where that
  // part begins in the bitmap.
  std::optional<TextRun> store(cairo_surface_t* image);

  GlResources& resources_;
  CairoText text_;
  GLuint texture_ = 0;
  ShelfPacker packer_{kAtlasSize, kAtlasSize};
  std::unordered_map<std::string, TextMetrics> metrics_;
  std::unordered_map<std::string, TextRun> runs_;
};

}  // namespace podem
