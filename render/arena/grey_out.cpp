/*
 * Two full-surface fills do the work: a grey one in saturation mode, which strips colour but keeps
 * lightness, then a dark one at 30% of the amount.
 */
#include "render/arena/grey_out.h"

#include "render/shared/easing.h"

namespace podem {

void GreyOut::apply(Canvas& c, double width, double height, double amount) {
  if (amount <= 0) return;
  c.save();
  c.setGlobalCompositeOperation(CompositeOperation::Saturation);
  c.setGlobalAlpha(clamp01(amount));
  c.setFillStyle("#808080");
  c.fillRect(0, 0, width, height);
  c.setGlobalCompositeOperation(CompositeOperation::SourceOver);
  c.setGlobalAlpha(clamp01(0.3 * amount));
  c.setFillStyle("#05070c");
  c.fillRect(0, 0, width, height);
  c.restore();
}

}  // namespace podem
