#include "render/passes/ring_pass.h"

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

std::vector<float> RingPass::triangles(const std::vector<RingStrokes>& rings) {
  std::vector<float> list;
  for (const RingStrokes& ring : rings) {
    for (std::size_t j = 0; j < ring.widths.size(); ++j) {
      const double h = ring.widths[j] / 2;
      for (std::size_t k = 0; k + 1 < ring.points.size(); ++k) {
        const RingStrokePoint& a = ring.points[k];
        const RingStrokePoint& b = ring.points[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy) > 0 ? std::hypot(dx, dy) : 1.0;
        const double nx = -dy / length * h, ny = dx / length * h;
        const double g = ((a.depth + b.depth) / 2 + 1) / 2;
        const double alpha = ring.alphas[j] * (0.16 + 0.84 * g);
        const auto vertex = [&](const RingStrokePoint& p, double side) {
          for (double value : {ring.centerX + p.x + side * nx, ring.centerY + p.y + side * ny, ring.color[0],
                               ring.color[1], ring.color[2], alpha})
            list.push_back(static_cast<float>(value));
        };
        vertex(a, 1), vertex(b, 1), vertex(b, -1);
        vertex(a, 1), vertex(b, -1), vertex(a, -1);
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
