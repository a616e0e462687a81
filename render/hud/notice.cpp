/*
 * Keeps one message and its age, and turns that age into the opacity and rise progress that a
 * renderer needs.
 */
#include "render/hud/notice.h"

#include <algorithm>
#include <cmath>

#include "render/shared/easing.h"

namespace podem {

void Notice::show(std::string label, std::string kind) {
  label_ = std::move(label);
  kind_ = std::move(kind);
  age_ = 0;
}

void Notice::update(double dt) {
  if (label_) age_ += std::max(dt, 0.0);
}

std::optional<NoticeView> Notice::view() const {
  if (!label_ || age_ > kLife) return std::nullopt;
  const double left = kLife - age_;
  // Opaque until the last 0.6 s: at age 1.7, left is 0.3 and alpha 0.5.
  const double alpha = left >= kFade ? 1.0 : left / kFade;
  return NoticeView{*label_, kind_, alpha, easeOutCubic(age_ / kRise)};
}

}  // namespace podem
