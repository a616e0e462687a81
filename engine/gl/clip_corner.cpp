/*
 * Clips a convex polygon by sending it through four half-plane cuts in turn, each working on the
 * corners the last one kept, so an empty list simply stays empty.
 */
#include "engine/gl/clip_corner.h"

#include <tuple>

namespace podem {
namespace {

// Keeps the part where coordinate `axis`, times `sense`, is at most `limit`; a cut point lies
// exactly on the limit.
std::vector<ClipCorner> cut(const std::vector<ClipCorner>& polygon, int axis, double sense, double limit) {
  const auto along = [axis](const ClipCorner& c) { return axis == 0 ? c.x : c.y; };
  std::vector<ClipCorner> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const ClipCorner& a = polygon[i];
    const ClipCorner& b = polygon[(i + 1) % polygon.size()];
    const double da = along(a) * sense - limit, db = along(b) * sense - limit;
    // A corner exactly on the limit is kept here, and the strict tests below then add no second
    // point for it.
    if (da <= 0) kept.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      // Starting from the smaller corner gives both walks of a shared edge identical arithmetic,
      // rounding included.
      const bool ordered = std::tie(a.x, a.y) < std::tie(b.x, b.y);
      const ClipCorner& p = ordered ? a : b;
      const ClipCorner& q = ordered ? b : a;
      const double dp = ordered ? da : db, dq = ordered ? db : da;
      const double t = dp / (dp - dq);
      ClipCorner c{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, {}};
      for (int k = 0; k < 4; ++k) c.color[k] = p.color[k] + (q.color[k] - p.color[k]) * t;
      (axis == 0 ? c.x : c.y) = limit * sense;
      kept.push_back(c);
    }
  }
  return kept;
}

}  // namespace

std::vector<ClipCorner> clipToBox(std::vector<ClipCorner> polygon, const QuadCorners& box) {
  // A sense of -1 turns a lower bound into an upper one: with x0 = 10, x = 12 gives -12 + 10 = -2
  // and stays.
  polygon = cut(polygon, 0, -1, -box.x0);
  polygon = cut(polygon, 0, 1, box.x1);
  polygon = cut(polygon, 1, -1, -box.y0);
  return cut(polygon, 1, 1, box.y1);
}

}  // namespace podem
