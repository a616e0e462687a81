// CanvasState: every setting of a drawing context that save() keeps and restore() brings back —
// transform, global alpha, compositing, fill and stroke styles, line settings, shadow, font and
// text settings, image smoothing — with the canvas defaults. StatefulCanvas keeps a stack of these;
// backends read the current one when they draw.
#pragma once

#include <algorithm>
#include <variant>
#include <vector>

#include "engine/affine_transform.h"
#include "engine/css_color.h"
#include "engine/css_font.h"
#include "engine/gradient.h"

namespace podem {

enum class CompositeOperation {
  SourceOver,  // normal painting
  Lighter,     // colours summed, saturating at white
  Copy,        // the drawing replaces the whole destination, transparent outside the shape
  Saturation,  // destination hue and luminosity with the source's saturation
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class TextAlign { Left, Center, Right };
enum class TextBaseline { Top, Middle, Alphabetic };

// A fill or stroke style: a flat colour or a gradient.
using Paint = std::variant<CssColor, Gradient>;

struct CanvasState {
  AffineTransform transform;
  double globalAlpha = 1.0;
  CompositeOperation compositeOperation = CompositeOperation::SourceOver;
  Paint fillStyle = CssColor{0, 0, 0, 1};
  Paint strokeStyle = CssColor{0, 0, 0, 1};
  double lineWidth = 1.0;
  LineCap lineCap = LineCap::Butt;
  LineJoin lineJoin = LineJoin::Miter;
  std::vector<double> lineDash;  // alternating dash and gap lengths, always even in count; empty = solid
  double lineDashOffset = 0.0;
  CssColor shadowColor{0, 0, 0, 0};
  double shadowBlur = 0.0;  // pixels; the shadow is a Gaussian of standard deviation blur / 2
  CssFont font;
  TextAlign textAlign = TextAlign::Left;
  TextBaseline textBaseline = TextBaseline::Alphabetic;
  double letterSpacing = 0.0;  // pixels added after every character
  bool imageSmoothingEnabled = true;

  // A shadow is drawn only when it would show: a visible colour and some blur (shadows have no offset).
  bool hasShadow() const { return shadowColor.a > 0.0 && shadowBlur > 0.0; }

  // The shadow's standard deviation on a surface of the given size. Beyond twice the surface's
  // larger side a blur is already a near-flat wash, so it stops growing there: the work and the
  // mask a shadow needs stay bounded whatever blur a caller sets.
  double shadowSigma(int surfaceWidth, int surfaceHeight) const {
    return std::min(shadowBlur / 2.0, 2.0 * std::max(surfaceWidth, surfaceHeight) + 8.0);
  }
};

}  // namespace podem
