/*
 * Builds one fragment shader that computes both the aurora and the halo rings for each pixel, and
 * feeds it from plain inputs. create compiles the program once; render then checks that there is
 * light to draw, sizes the target, converts the geometry to half size and runs the program. The
 * image may be read after render has returned true.
 */
#include "render/passes/sky_light_pass.h"

#include <algorithm>
#include <cmath>

#include "render/passes/pass_source.h"

namespace podem {
namespace {

// The aurora works in fractions of the target: v is 0 at the top because gl_FragCoord counts up
// from the bottom. Where the curtains' reach is too faint it returns before the costly noise. For
// a ring, b is the distance from its middle line in thicknesses: red peaks at b = -0.42, blue at
// 0.42, and beyond 3 the ring is skipped.
std::string fragmentSource() {
  return PassSource::header() + R"(
uniform vec2 uTargetSize;
uniform float uTime;
uniform float uPresence;
uniform float uSeed;
uniform vec2 uCentre;
uniform vec3 uRings[3];
)" + PassSource::hash() +
         PassSource::fractalNoise(5, 2.02) + R"(
float curtainsAt(float u) {
  float curtains = 0.0;
  for (int c = 0; c < 3; ++c) {
    float k = float(c);
    float centre = (k + 0.5) / 3.0 + (fract(uSeed * (0.41 + 0.17 * k)) - 0.5) * 0.22;
    float halfWidth = 0.055 + fract(uSeed * (0.63 + 0.11 * k)) * 0.045;
    float x = (u - centre) / halfWidth;
    curtains = max(curtains, exp(-1.6 * x * x));
  }
  return curtains;
}
vec4 aurora(float u, float v) {
  float reach = curtainsAt(u) * smoothEdge(0.18, 0.95, v) * smoothEdge(1.25, 0.72, v);
  if (reach * clamp(uPresence, 0.0, 1.0) * 0.42 < 0.004) return vec4(0.0);
  vec2 q = vec2(11.0 * u, 1.15 * v) + uSeed;
  vec2 drift = vec2(0.014, -0.008) * uTime;
  vec2 warp = vec2(fbm(0.3 * q + drift), fbm(0.3 * q + vec2(4.7, 2.3) + 1.3 * drift));
  vec2 w = q + 2.4 * warp + vec2(0.05 * uTime, 0.0);
  float field = fbm(w);
  float shape = 0.45 + 0.55 * fbm(vec2(0.45 * q.x, 0.7 * q.y) + 0.4 * warp);
  float rays = pow(0.5 + 0.5 * sin(7.5 * w.x + 6.0 * field + 0.3 * uTime), 3.0);
  float density = pow(max(field, 0.0), 0.9) * (0.25 + 0.75 * rays) * reach * shape;
  float b = clamp(1.25 * field + 0.18 * v, 0.0, 1.0);
  vec3 tint = mix(vec3(0.36, 0.92, 0.7), vec3(0.35, 0.82, 1.0), smoothEdge(0.12, 0.58, b));
  tint = mix(tint, vec3(0.55, 0.46, 0.86), smoothEdge(0.78, 1.05, b));
  float alpha = clamp(density * uPresence * 0.42, 0.0, 1.0);
  return vec4(tint * alpha, alpha);
}
void main() {
  vec2 p = gl_FragCoord.xy;
  vec4 light = uPresence > 0.0 ? aurora(p.x / uTargetSize.x, 1.0 - p.y / uTargetSize.y) : vec4(0.0);
  float d = distance(p, uCentre);
  for (int i = 0; i < 3; ++i) {
    vec3 ring = uRings[i];
    if (ring.z <= 0.0) continue;
    float b = (d - ring.x) / ring.y;
    if (abs(b) > 3.0) continue;
    float red = exp(-2.2 * (b + 0.42) * (b + 0.42));
    float green = exp(-2.2 * b * b);
    float blue = exp(-2.2 * (b - 0.42) * (b - 0.42));
    float core = exp(-14.0 * b * b);
    vec3 lit = vec3(1.1 * red, green, 1.05 * blue) * 0.75 + vec3(0.95, 0.93, 1.0) * core * 0.6;
    float r = clamp(0.3 * (red + green + blue) + 0.5 * core, 0.0, 1.0) * ring.z;
    light.rgb += lit * r;
    light.a = clamp(light.a + r, 0.0, 1.0);
  }
  fragColour = light;
}
)";
}

}  // namespace

std::unique_ptr<SkyLightPass> SkyLightPass::create(ShaderPassHost& host, std::string& error) {
  auto program = host.compile(fragmentSource(), ShaderGeometry::FullSurface, error);
  if (!program) return nullptr;
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<SkyLightPass>(new SkyLightPass(host, std::move(program)));
}

SkyLightPass::SkyLightPass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program)
    : host_(host), program_(std::move(program)) {}

bool SkyLightPass::render(Canvas& maker, const SkyLightInputs& in, std::string& error) {
  const bool ringLit =
      std::any_of(in.rings.begin(), in.rings.end(), [](const SkyLightRing& r) { return r.alpha > 0; });
  // Written as a negated comparison so that a presence that is not a number also counts as none.
  // error stays untouched here, which is how a caller tells nothing to draw from a failure.
  if (!(in.presence > 0) && !ringLit) return false;
  if (in.width <= 0 || in.height <= 0) return false;
  Surface* target = target_.ensure(maker, static_cast<int>(std::lround(in.width / 2.0)),
                                   static_cast<int>(std::lround(in.height / 2.0)), error);
  if (target == nullptr) return false;
  // Slots without a ring keep alpha 0, which the shader skips before it divides by their zero
  // thickness.
  std::vector<float> rings(3 * kRings, 0.0f);
  for (std::size_t i = 0; i < in.rings.size() && i < kRings; ++i) {
    rings[i * 3] = static_cast<float>(in.rings[i].radius / 2);
    // Lengths are halved to match the target: radius 200 and thickness 40 become 100 and 20. The
    // floor of 1 keeps the shader's division by thickness sound for very thin rings.
    rings[i * 3 + 1] = static_cast<float>(std::max(1.0, in.rings[i].thickness / 2));
    rings[i * 3 + 2] = static_cast<float>(in.rings[i].alpha);
  }
  ShaderDraw draw;
  draw.uniforms = {ShaderUniform::of("uTime", {in.time}),
                   ShaderUniform::of("uPresence", {std::max(0.0, in.presence)}),
                   ShaderUniform::of("uSeed", {in.seed}),
                   ShaderUniform::of("uCentre", {in.centreX / 2, in.centreY / 2}),
                   {"uRings", 3, rings}};
  return host_.run(*program_, *target, draw, error);
}

}  // namespace podem
