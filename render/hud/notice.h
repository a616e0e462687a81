// Notice: the transient one-line message (a changed menu setting, a new music track) shown for
// two seconds, rising in and fading out. The controller owns one and shows, ages and views it;
// the renderer draws the view.
#pragma once

#include <optional>
#include <string>

#include "render/shared/screen_state.h"

namespace podem {

class Notice {
 public:
  static constexpr double kLife = 2.0;
  static constexpr double kFade = 0.6;
  static constexpr double kRise = 0.22;

  void show(std::string label, std::string kind = "sound");
  void update(double dt);
  std::optional<NoticeView> view() const;

 private:
  std::optional<std::string> label_;
  std::string kind_ = "sound";
  double age_ = 0;
};

}  // namespace podem
