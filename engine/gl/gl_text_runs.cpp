/*
 * Turns a line of text into a rectangle of an atlas texture, or into polygons when the caller
 * wants outlines. run() splits the position into whole pixels and a rounded fraction, and looks
 * the bitmap up by everything that shapes it except the whole pixels. On a miss cairo draws the
 * run and store() packs its inked part. Cached runs hold atlas rectangles, so the run cache and
 * the packer must be emptied together. The one text_ layout is shared by all methods, so each
 * prepares it again before using it.
 */
#include "engine/gl/gl_text_runs.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/cairo/cairo_line_settings.h"
#include "engine/gl/gl_resources.h"

namespace podem {
namespace {

// Runs are placed to a sixty-fourth of a pixel, so moving text reuses a handful of bitmaps.
constexpr double kSubpixel = 64.0;

// The separator keeps neighbouring fields from running together, so different texts and fonts do
// not form the same key by accident.
std::string metricsKey(std::string_view text, const CssFont& font, double letterSpacing) {
  return std::string(text) + '\x1f' + font.toString() + '\x1f' + std::to_string(letterSpacing);
}

void appendNumbers(std::string& key, std::initializer_list<double> values) {
  for (double v : values) {
    key += '\x1f';
    // Six decimals are written, enough to hold a sixty-fourth exactly (0.015625), so each
    // sub-pixel step has a key of its own.
    key += std::to_string(v);
  }
}

}  // namespace

GlTextRuns::GlTextRuns(GlResources& resources)
    : resources_(resources), texture_(GlResources::makeTexture(GL_R8, kAtlasSize, kAtlasSize, GL_LINEAR)) {}

GlTextRuns::~GlTextRuns() {
  glDeleteTextures(1, &texture_);
}

TextMetrics GlTextRuns::measure(std::string_view text, const CssFont& font, double letterSpacing) {
  const std::string key = metricsKey(text, font, letterSpacing);
  const auto found = metrics_.find(key);
  if (found != metrics_.end()) return found->second;
  text_.prepare(text, font, letterSpacing);
  // The whole cache is dropped once it passes 4096 entries; results are returned by value, so
  // callers keep theirs.
  if (metrics_.size() > 4096) metrics_.clear();
  return metrics_[key] = {text_.width(), text_.ascent(), text_.descent()};
}

std::optional<TextRun> GlTextRuns::run(std::string_view text, const CssFont& font, double letterSpacing,
                                       const TextInk& ink, const AffineTransform& outer,
                                       const AffineTransform& place, double left, double baseline,
                                       double pad) {
  const TextMetrics m = measure(text, font, letterSpacing);
  AffineTransform at = place;
  const double ix = std::floor(place.e);
  const double iy = std::floor(place.f);
  // For e = 10.3 the fraction 0.3 × 64 = 19.2 rounds to 19, giving 10.296875. A fraction close to
  // one may round up to a full pixel, which still works because the offset is measured from ix.
  at.e = ix + std::round((place.e - ix) * kSubpixel) / kSubpixel;
  at.f = iy + std::round((place.f - iy) * kSubpixel) / kSubpixel;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  // All four corners are mapped, since under rotation or skew any of them can be the extreme one.
  for (auto [x, y] : {std::pair{left - pad, baseline - m.ascent - pad},
                      {left + m.width + pad, baseline - m.ascent - pad},
                      {left - pad, baseline + m.descent + pad},
                      {left + m.width + pad, baseline + m.descent + pad}}) {
    at.apply(x, y);
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  if (!(x1 - x0 <= kLargestRun && y1 - y0 <= kLargestRun)) return std::nullopt;
  // Measured from the whole pixel (ix, iy) and rounded outwards, so the same box fits wherever the
  // run moves by whole pixels.
  const PixelBox box{static_cast<int>(std::floor(x0 - ix)), static_cast<int>(std::floor(y0 - iy)),
                     static_cast<int>(std::ceil(x1 - ix)), static_cast<int>(std::ceil(y1 - iy))};

  std::string key = metricsKey(text, font, letterSpacing);
  appendNumbers(key, {at.a, at.b, at.c, at.d, at.e - ix, at.f - iy, left, baseline});
  if (ink.stroked) {
    // Only the linear part of `outer` is in the key: its translation moves the pen's space without
    // changing the pen's shape.
    appendNumbers(key, {outer.a, outer.b, outer.c, outer.d, ink.lineWidth, static_cast<double>(ink.cap),
                        static_cast<double>(ink.join), ink.dashOffset});
    appendNumbers(key, {});
    for (double d : ink.dash) appendNumbers(key, {d});
  }
  auto found = runs_.find(key);
  if (found == runs_.end()) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A8, box.x1 - box.x0, box.y1 - box.y0);
    // Shifts device space so that the box's corner lands on the bitmap's first pixel: with ix =
    // 100 and box.x0 = -2, device column 98 becomes column 0.
    cairo_surface_set_device_offset(image, -(box.x0 + ix), -(box.y0 + iy));
    cairo_t* cr = cairo_create(image);
    // Needed even after measure(), which returns early on a cached result and leaves text_ holding
    // some other line.
    text_.prepare(text, font, letterSpacing);
    const cairo_matrix_t matrix = cairoMatrix(at);
    cairo_set_matrix(cr, &matrix);
    if (ink.stroked) {
      text_.outline(cr, left, baseline);
      // The line settings are measured in the outer space, placed where the run is placed.
      const auto toOuter = place.inverted();
      // Amounts to `outer` moved by the same sub-pixel rounding as the text. Cairo has already
      // fixed the path in device space, so the new matrix affects only the pen and dashes. When
      // `place` has no inverse, `outer` is used as it is.
      const AffineTransform lineSpace = toOuter ? at.multiplied(toOuter->multiplied(outer)) : outer;
      const cairo_matrix_t lineMatrix = cairoMatrix(lineSpace);
      cairo_set_matrix(cr, &lineMatrix);
      applyCairoLineSettings(cr, ink.lineWidth, ink.cap, ink.join, ink.dash, ink.dashOffset);
      cairo_stroke(cr);
    } else {
      text_.show(cr, left, baseline);
    }
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const std::optional<TextRun> stored = store(image);
    cairo_surface_destroy(image);
    if (!stored) return std::nullopt;
    // Inserted only after store(), which may clear runs_ to make room. The position is kept
    // relative to (ix, iy), which is added to the copy returned below.
    found = runs_.emplace(key, TextRun{stored->atlas, box.x0 + stored->left, box.y0 + stored->top}).first;
  }
  TextRun run = found->second;
  run.left += static_cast<int>(ix);
  run.top += static_cast<int>(iy);
  return run;
}

// Keeps only the inked part of the bitmap: the advance box with its generous padding is mostly
// empty, and every pixel of a run's quad costs when it is drawn.
std::optional<TextRun> GlTextRuns::store(cairo_surface_t* image) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // Starts inside out, so the first inked pixel sets all four sides; the far sides are exclusive,
  // hence x + 1 and y + 1.
  PixelBox ink{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image), 0, 0};
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
      if (data[y * stride + x] == 0) continue;
      ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1), std::max(ink.y1, y + 1)};
    }
  }
  // A run without ink, such as spaces, takes no atlas room, yet the caller still caches it and
  // skips this scan next time.
  if (ink.empty()) return TextRun{};
  const int w = ink.x1 - ink.x0;
  const int h = ink.y1 - ink.y0;
  std::optional<PixelBox> spot = packer_.allocate(w, h);
  if (!spot) {
    // Queued quads still point at the old rectangles, so they are drawn before the packer may hand
    // that space out again. The cached runs go too, as their rectangles no longer hold their text.
    resources_.flushAll();
    packer_.reset();
    runs_.clear();
    spot = packer_.allocate(w, h);
    if (!spot) return std::nullopt;
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // One byte per pixel makes the stride in bytes also the row length in pixels, so the inked part
  // uploads straight from the larger bitmap. Both settings return to the GL defaults afterwards.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
  glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x0, spot->y0, w, h, GL_RED, GL_UNSIGNED_BYTE,
                  data + ink.y0 * stride + ink.x0);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return TextRun{*spot, ink.x0, ink.y0};
}

std::vector<Polygon> GlTextRuns::outline(std::string_view text, const CssFont& font, double letterSpacing,
                                         const AffineTransform& place, double left, double baseline) {
  // Only the path is wanted, so a single pixel is surface enough.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(image);
  cairo_set_tolerance(cr, DevicePath::kTolerance);
  text_.prepare(text, font, letterSpacing);
  const cairo_matrix_t matrix = cairoMatrix(place);
  cairo_set_matrix(cr, &matrix);
  text_.outline(cr, left, baseline);
  // Cairo returns a path in user space; with the identity matrix that is device space, where the
  // polygons are needed.
  cairo_identity_matrix(cr);
  cairo_path_t* path = cairo_copy_path_flat(cr);
  std::vector<Polygon> polygons;
  // Each element is a header followed by its points, and header.length counts both. A closing
  // element adds no point, so polygons are left implicitly closed.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& item = path->data[i];
    if (item.header.type == CAIRO_PATH_MOVE_TO) polygons.emplace_back();
    if ((item.header.type == CAIRO_PATH_MOVE_TO || item.header.type == CAIRO_PATH_LINE_TO) &&
        !polygons.empty())
      polygons.back().push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
  }
  cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  return polygons;
}

}  // namespace podem
