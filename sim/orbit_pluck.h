// OrbitPluck: the vibration of an orbit after an impact or the craft's death, at most one per
// lane. A fresh impact does not disturb a pluck younger than 0.65 s; a death always replaces.
#pragma once

#include <vector>

#include "core/lane.h"

namespace podem {

enum class PluckKind { Impact, Death };

struct OrbitPluck {
  Lane lane = Lane::Inner;
  double angle = 0;
  double at = 0;  // run time
  double strength = 0;
  PluckKind kind = PluckKind::Impact;
};

const char* pluckKindName(PluckKind kind);

// The list after adding the pluck at run time `now`, strength clamped by kind.
std::vector<OrbitPluck> addPluck(const std::vector<OrbitPluck>& plucks, OrbitPluck pluck, double now);

}  // namespace podem
