#include "render/passes/ring_pass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/passes/pass_source.h"

namespace podem {
namespace {

std::string fragmentSource() {
  return PassSource::header() + R"(
in vec4 vColour;
void main() { fragColour = vec4(vColour.rgb * vColour.a, vColour.a); }
)";
}

}  // namespace

std::unique_ptr<RingPass> RingPass::create(ShaderPassHost& host, std::string& error) {
  auto program = host.compile(fragmentSource(), ShaderGeometry::ColouredTriangles, error);
  if (!program) return nullptr;
  return std::unique_ptr<RingPass>(new RingPass(host, std::move(program)));
}

RingPass::RingPass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program)
    : host_(host), program_(std::move(program)) {}

namespace {

// The unit normals of a closed chain's points, each halfway between its two segments' normals, and
// the miter length that keeps a band of half width 1 as wide at that point: neighbouring segments
// then share their edges, so the band has neither gaps on its outer side nor overlaps, which the
// additive blend would show as specks.
struct JointNormal {
  double x, y, miter;
};

std::vector<JointNormal> jointNormals(const std::vector<RingStrokePoint>& points) {
  const std::size_t n = points.size() - 1;  // the last point repeats the first
  const auto unitNormal = [&](std::size_t from) {
    const RingStrokePoint& a = points[from];
    const RingStrokePoint& b = points[from + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return length > 0 ? std::pair{-(b.y - a.y) / length, (b.x - a.x) / length} : std::pair{0.0, 0.0};
  };
  std::vector<JointNormal> normals(points.size());
  for (std::size_t k = 0; k < n; ++k) {
    const auto [ax, ay] = unitNormal((k + n - 1) % n);
    const auto [bx, by] = unitNormal(k);
    const double sx = ax + bx, sy = ay + by;
    const double length = std::hypot(sx, sy);
    const double ux = length > 0 ? sx / length : bx, uy = length > 0 ? sy / length : by;
    normals[k] = {ux, uy, 1.0 / std::max(0.5, ux * bx + uy * by)};
  }
  normals[n] = normals[0];
  return normals;
}

}  // namespace

// Each band is three strips across: a pixel-wide edge on either side whose alpha falls to nothing
// outwards, and the solid core between (narrower than a pixel, the band is all edge, dimmed).
std::vector<float> RingPass::triangles(const std::vector<RingStrokes>& rings) {
  std::vector<float> list;
  for (const RingStrokes& ring : rings) {
    if (ring.points.size() < 2) continue;
    const std::vector<JointNormal> normals = jointNormals(ring.points);
    for (std::size_t j = 0; j < ring.widths.size(); ++j) {
      const double h = ring.widths[j] / 2;
      const double core = std::max(h - 0.5, 0.0);
      const double solid = std::min(1.0, 2 * h);
      const std::array<std::pair<double, double>, 4> across{
          {{-h - 0.5, 0.0}, {-core, solid}, {core, solid}, {h + 0.5, 0.0}}};
      for (std::size_t k = 0; k + 1 < ring.points.size(); ++k) {
        const double g = ((ring.points[k].depth + ring.points[k + 1].depth) / 2 + 1) / 2;
        const double alpha = ring.alphas[j] * (0.16 + 0.84 * g);
        const auto vertex = [&](std::size_t at, const std::pair<double, double>& side) {
          const RingStrokePoint& p = ring.points[at];
          const JointNormal& u = normals[at];
          const double reach = side.first * u.miter;
          for (double value : {ring.centerX + p.x + reach * u.x, ring.centerY + p.y + reach * u.y,
                               ring.color[0], ring.color[1], ring.color[2], alpha * side.second})
            list.push_back(static_cast<float>(value));
        };
        for (std::size_t s = 0; s + 1 < across.size(); ++s) {
          vertex(k, across[s]), vertex(k + 1, across[s]), vertex(k + 1, across[s + 1]);
          vertex(k, across[s]), vertex(k + 1, across[s + 1]), vertex(k, across[s + 1]);
        }
      }
    }
  }
  return list;
}

bool RingPass::render(Canvas& maker, int width, int height, const std::vector<RingStrokes>& rings,
                      std::string& error) {
  if (width <= 0 || height <= 0) return false;
  ShaderDraw draw;
  draw.triangles = triangles(rings);
  if (draw.triangles.empty()) return false;
  draw.blend = ShaderBlend::Add;
  Surface* target = target_.ensure(maker, width, height, error);
  return target != nullptr && host_.run(*program_, *target, draw, error);
}

}  // namespace podem
