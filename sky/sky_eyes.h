// A pair of watching eyes that opens near a corner of the sky for 4.5 s every 47 s from 40 s
// of sky time, blinking once or twice. Drawn only with the eyes flag on.
#pragma once

#include <optional>

namespace podem {

struct SkyEyes {
  double x = 0;  // centre between the two eyes
  double y = 0;
  double size = 0;
  double spacing = 0;  // distance between the eye centres
  double tilt = 0;
  double openness = 0;  // 0 shut … 1 wide open
  double alpha = 0;
};

std::optional<SkyEyes> eyesAt(double width, double height, double t);

}  // namespace podem
