/*
 * Turns a copy of the frame into a torn, grey, noisy picture inside a soft-edged disc. create
 * compiles the single fragment program and yields a pass only if that succeeds; render sizes the
 * target, prepares the frame for sampling, packs craft and beams into float arrays and runs the
 * program. The result stays in target_, which image() dereferences, so a successful render has to
 * come first.
 */
#include "render/passes/disturbance_pass.h"

#include "render/passes/pass_source.h"
#include "sky/saucer_signal.h"

namespace podem {
namespace {

// Strength is 1 out to uCovered and falls to 0 at uRadius; clearing() then removes it round the
// craft. With uCraft.z = 100 the hull's ellipse is fully clear to 75 pixels sideways and stops
// clearing at 120; where hull and beams overlap the larger value counts, not the sum. Rows whose
// hash reaches 0.86 tear, chosen anew twelve times per unit of uTime: n = 0.93 gives torn = 0.5,
// half of uTear at full strength away from the bar.
std::string fragmentSource() {
  return PassSource::header() + R"(
uniform sampler2D uFrame;
uniform vec2 uTargetSize;
uniform float uTime;
uniform float uPresence;
uniform vec2 uCentre;
uniform float uCovered;
uniform float uRadius;
uniform float uSnow;
uniform float uScan;
uniform float uTear;
uniform vec3 uCraft;
uniform vec4 uBeams[2];
)" + PassSource::hash() +
         "const float kRollPeriod = " + PassSource::number(kRollBarPeriod) +
         ";\nconst float kRollRate = " + PassSource::number(kRollBarRate) +
         ";\nconst float kRollWidth = " + PassSource::number(kRollBarWidth) + R"(;
float clearing(vec2 p) {
  if (uCraft.z <= 0.0) return 0.0;
  vec2 rel = p - uCraft.xy;
  float clear = 1.0 - smoothEdge(0.75, 1.2, length(rel / vec2(uCraft.z, 0.45 * uCraft.z)));
  for (int i = 0; i < 2; ++i) {
    vec4 beam = uBeams[i];
    if (beam.w <= 0.0) continue;
    vec2 e = vec2(cos(beam.x), sin(beam.x));
    float along = dot(rel, e);
    if (along <= 0.0 || along > beam.z) continue;
    float across = abs(dot(rel, vec2(-e.y, e.x)));
    float edge = across / max(along * tan(beam.y), 1.0);
    float lit = (1.0 - smoothEdge(0.3, 1.0, edge)) * (1.0 - smoothEdge(0.55, 1.0, along / beam.z));
    clear = max(clear, lit * beam.w);
  }
  return clear;
}
void main() {
  vec2 p = gl_FragCoord.xy;
  float d = distance(p, uCentre);
  float strength = (1.0 - smoothEdge(uCovered, uRadius, d)) * clamp(uPresence, 0.0, 1.0);
  if (strength < 0.004) {
    fragColour = vec4(0.0);
    return;
  }
  float over = strength * (1.0 - clamp(clearing(p), 0.0, 1.0));
  float v = 1.0 - p.y / uTargetSize.y;
  float roll = (fract(kRollPeriod * v + kRollRate * uTime) - 0.5) / kRollWidth;
  float bar = exp(-roll * roll);
  float row = floor(uTargetSize.y - p.y);
  float n = hash(vec2(row, floor(12.0 * uTime)));
  float torn = n >= 0.86 ? (n - 0.86) / 0.14 : 0.0;
  float slide = (torn + 0.55 * bar) * uTear * strength;
  vec3 signal = texture(uFrame, vec2(p.x + slide, p.y) / uTargetSize).rgb;
  vec3 tube = dot(signal, vec3(0.299, 0.587, 0.114)) * vec3(0.92, 0.96, 1.0);
  tube += (hash(p + vec2(91.7, 57.1) * uTime) - 0.5) * uSnow * (0.45 + 1.6 * bar);
  if (mod(row, 2.0) > 0.5) tube *= 1.0 - uScan;
  tube *= 1.0 - 0.45 * pow(clamp(d / uCovered, 0.0, 1.0), 2.6);
  fragColour = vec4(clamp(tube, 0.0, 1.0) * over, over);
}
)";
}

}  // namespace

std::unique_ptr<DisturbancePass> DisturbancePass::create(ShaderPassHost& host, std::string& error) {
  auto program = host.compile(fragmentSource(), ShaderGeometry::FullSurface, error);
  if (!program) return nullptr;
  return std::unique_ptr<DisturbancePass>(new DisturbancePass(host, std::move(program)));
}

DisturbancePass::DisturbancePass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program)
    : host_(host), program_(std::move(program)) {}

bool DisturbancePass::render(Surface& frame, const DisturbanceInputs& in, FrameTimer* timer,
                             std::string& error) {
  // The negated comparisons also turn away NaN. A positive covered keeps the shader's d / uCovered
  // defined, and radius > covered keeps smoothEdge from dividing by zero. error is left untouched
  // on this exit.
  if (!(in.presence > 0) || in.width <= 0 || in.height <= 0 || !(in.covered > 0) || !(in.radius > in.covered))
    return false;
  Surface* target = target_.ensure(frame.canvas(), in.width, in.height, error);
  if (target == nullptr) return false;
  if (timer) timer->start("crtUpload");
  const bool uploaded = host_.prepare(frame, error);
  // Ended before the result is looked at, so a failed prepare still closes its measurement.
  if (timer) timer->end("crtUpload");
  if (!uploaded) return false;
  ShaderDraw draw;
  draw.inputs = {{"uFrame", &frame}};
  // Zeros stand for no craft: clearing() returns 0 at once without a positive half width, and
  // skips a beam whose fourth value is 0.
  std::vector<float> craft{0, 0, 0};
  std::vector<float> beams(8, 0.0f);
  if (in.craft) {
    craft = {static_cast<float>(in.craft->x), static_cast<float>(in.craft->y),
             static_cast<float>(in.craft->halfWidth)};
    for (std::size_t i = 0; i < in.craft->beams.size(); ++i) {
      if (!in.craft->beams[i]) continue;
      const DisturbanceBeam& b = *in.craft->beams[i];
      for (int k = 0; k < 4; ++k) {
        // The shader reads these four as beam.x, y, z and w, so the order must match; the second
        // beam fills beams[4] to beams[7] even when the first is absent.
        const double value[] = {b.angle, b.spread, b.reach, b.clears};
        beams[i * 4 + k] = static_cast<float>(value[k]);
      }
    }
  }
  draw.uniforms = {ShaderUniform::of("uTime", {in.time}),
                   ShaderUniform::of("uPresence", {in.presence}),
                   ShaderUniform::of("uCentre", {in.centreX, in.centreY}),
                   ShaderUniform::of("uCovered", {in.covered}),
                   ShaderUniform::of("uRadius", {in.radius}),
                   ShaderUniform::of("uSnow", {in.snow}),
                   ShaderUniform::of("uScan", {in.scan}),
                   ShaderUniform::of("uTear", {in.tear}),
                   {"uCraft", 3, craft},
                   {"uBeams", 4, beams}};
  return host_.run(*program_, *target, draw, error);
}

}  // namespace podem
