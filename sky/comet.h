// Comets: every 23 s from 13 s of sky time a comet crosses the whole surface along a bowed
// line in 2.4 s, with a tail and a trail of fading dots. Drawn only with the comets flag on.
#pragma once

#include <array>
#include <vector>

namespace podem {

struct CometDot {
  double x = 0;
  double y = 0;
  double radius = 0;  // before the arena scale
  double alpha = 0;
};

struct Comet {
  double x = 0;  // the head
  double y = 0;
  double heading = 0;  // direction of travel, radians
  double radius = 0;   // before the arena scale
  double alpha = 0;
  double tailLength = 0;  // pixels
  bool warm = false;
  std::array<CometDot, 26> trail{};
};

// The comets crossing at t (at most one).
std::vector<Comet> cometsAt(double width, double height, double t);

}  // namespace podem
