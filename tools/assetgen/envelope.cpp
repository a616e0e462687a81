#include "tools/assetgen/envelope.h"

#include <algorithm>
#include <cmath>

namespace podem::assetgen {

double Envelope::held(double t) const {
  if (t < attack) {
    return t / attack;
  }
  const double since = t - attack;
  return sustain + (1.0 - sustain) * std::exp(-since * 5.0 / std::max(decay, 1e-4));
}

double Envelope::level(double t, double gate) const {
  if (t < 0.0) {
    return 0.0;
  }
  if (t < gate) {
    return held(t);
  }
  const double since = t - gate;
  if (since >= release) {
    return 0.0;
  }
  // Exponential fall, tapered linearly over the release so it lands on zero.
  const double p = since / std::max(release, 1e-4);
  return held(gate) * std::exp(-p * 5.0) * (1.0 - p);
}

}  // namespace podem::assetgen
