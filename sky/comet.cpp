/*
 * Places a comet by hashing its index into a path and a look, so the same index and surface size
 * give the same comet with nothing stored between calls. cometsAt turns time into progress from 0
 * to 1, CometPath maps progress to a point, and cometAt samples that path for the head, its
 * direction and the trail.
 */
#include "sky/comet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/angles.h"
#include "patterns/keyed_hash.h"
#include "sky/sky_math.h"
#include "sky/sky_timetable.h"

namespace podem {

namespace {

struct Point {
  double x;
  double y;
};

// The comet's bowed path across the surface, fixed per comet.
class CometPath {
 public:
  CometPath(const std::string& key, long long index, double width, double height) {
    heading_ = keyedRange(key, index, "heading", 0, kTau);
    const double side = keyedUnit(key + ":side") > 0.5 ? 1 : -1;
    const double small = std::min(width, height);
    const double offset = side * keyedRange(key, index, "offset", 0.2, 0.62) * small / 2;
    // The shift runs along the heading's normal, (-sin, cos), so it moves the whole line sideways
    // by 0.1 to 0.31 of the smaller side.
    centre_ = {width / 2 - std::sin(heading_) * offset, height / 2 + std::cos(heading_) * offset};
    // Three quarters of the diagonal each way puts both ends beyond the corners, so the comet
    // enters and leaves outside the surface.
    halfLength_ = std::hypot(width, height) * 0.75;
    bow_ = side * keyedRange(key, index, "bow", 0.05, 0.42) * small;
  }

  Point at(double v) const {
    const double e = 2 * v - 1;
    // The bulge is 0 at both ends and the full bow_ at the middle; at v = 0.75, e is 0.5 and the
    // bulge is 0.75 of bow_.
    const double bulge = bow_ * (1 - e * e);
    return {centre_.x + std::cos(heading_) * halfLength_ * e - std::sin(heading_) * bulge,
            centre_.y + std::sin(heading_) * halfLength_ * e + std::cos(heading_) * bulge};
  }

 private:
  double heading_ = 0;
  Point centre_{};
  double halfLength_ = 0;
  double bow_ = 0;
};

Comet cometAt(long long index, double a, double width, double height) {
  const std::string key = "comet-" + std::to_string(index);
  const CometPath path(key, index, width, height);
  Comet comet;
  const Point head = path.at(a);
  // The heading is the direction between two nearby path points. Clamping at an end moves only one
  // of them, so they stay apart there too.
  const Point behind = path.at(std::max(0.0, a - 0.004));
  const Point ahead = path.at(std::min(1.0, a + 0.004));
  comet.x = head.x;
  comet.y = head.y;
  comet.heading = std::atan2(ahead.y - behind.y, ahead.x - behind.x);
  comet.radius = keyedRange(key, index, "radius", 3.4, 5.2);
  comet.alpha = sky::sineArch(sky::clamp01(a), 0.55);
  comet.tailLength = keyedRange(key, index, "tail", 0.16, 0.26) * width;
  comet.warm = keyedUnit(key + ":warm") > 0.68;
  const double count = static_cast<double>(comet.trail.size());
  for (std::size_t q = 1; q <= comet.trail.size(); ++q) {
    // Dots reach back over 0.22 of the path, bunching at its start while the comet is young. The
    // last one, at c = 1, has alpha 0.
    const double c = static_cast<double>(q) / count;
    const Point p = path.at(std::max(0.0, a - 0.22 * c));
    comet.trail[q - 1] = {p.x, p.y, std::max(0.0, comet.radius * (1 - 0.72 * c) * 0.72),
                          comet.alpha * std::pow(1 - c, 1.6) * 0.55};
  }
  return comet;
}

}  // namespace

std::vector<Comet> cometsAt(double width, double height, double t) {
  const auto comet = periodicEvent(t, kCometEvent);
  if (!comet) return {};
  const double a = comet->since / kCometEvent.duration;
  if (a > 1) return {};
  return {cometAt(comet->index, a, width, height)};
}

}  // namespace podem
