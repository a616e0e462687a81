/*
 * Draws a frame pulled in towards a centre, with a glowing shock ring, drained colour and dimming,
 * into a target of its own. create compiles the shader once; render then sizes the target,
 * prepares the host for the frame and runs the program with the effect strengths as uniforms.
 */
#include "render/passes/collapse_pass.h"

#include "render/passes/pass_source.h"

namespace podem {
namespace {

std::string fragmentSource() {
  // A pixel reads the frame farther out along its ray: with uPull 0.5, one at distance 100 samples
  // at 150, so the picture shrinks inward and places beyond the edge turn black. The ring peaks
  // where the distance equals uShock and is 2% of the height wide in scale; without shock light,
  // across = 32 makes it vanish.
  return PassSource::header() + R"(
uniform sampler2D uFrame;
uniform vec2 uTargetSize;
uniform vec2 uCentre;
uniform float uPull;
uniform float uShock;
uniform float uShockLight;
uniform float uDrain;
uniform float uDim;
bool outside(vec2 n) { return n.x < 0.0 || n.x > 1.0 || n.y < 0.0 || n.y > 1.0; }
void main() {
  vec2 p = gl_FragCoord.xy;
  vec2 away = p - uCentre;
  float dist = length(away);
  vec2 outward = dist <= 0.001 ? vec2(0.0, -1.0) : away / dist;
  vec2 at = p + away * uPull;
  float band = max(1.0, 0.02 * uTargetSize.y);
  float across = uShockLight > 0.0 ? (dist - uShock) / band : 32.0;
  float front = exp(-across * across);
  at += outward * front * uShockLight * band * 0.42;
  float split = (0.0016 * uDrain + 0.004 * front * uShockLight) * dist;
  vec3 colour = vec3(0.0);
  if (!outside(at / uTargetSize)) {
    colour = vec3(texture(uFrame, (at + outward * split) / uTargetSize).r,
                  texture(uFrame, at / uTargetSize).g,
                  texture(uFrame, (at - outward * split) / uTargetSize).b);
  }
  float luma = dot(colour, vec3(0.299, 0.587, 0.114));
  colour = mix(colour, luma * vec3(0.80, 0.88, 1.10), uDrain);
  float corner = dist / max(1.0, 0.5 * length(uTargetSize));
  colour *= 1.0 - uDim * (0.5 + 0.5 * clamp(corner, 0.0, 1.0));
  colour += vec3(1.0, 0.82, 0.55) * front * uShockLight * 0.85;
  fragColour = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
)";
}

}  // namespace

std::unique_ptr<CollapsePass> CollapsePass::create(ShaderPassHost& host, std::string& error) {
  auto program = host.compile(fragmentSource(), ShaderGeometry::FullSurface, error);
  // On a failed compile the caller gets nullptr, with error left to the host.
  if (!program) return nullptr;
  return std::unique_ptr<CollapsePass>(new CollapsePass(host, std::move(program)));
}

CollapsePass::CollapsePass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> program)
    : host_(host), program_(std::move(program)) {}

bool CollapsePass::render(Surface& frame, const CollapseInputs& in, std::string& error) {
  if (in.width <= 0 || in.height <= 0) return false;
  // With no effect above zero there is nothing to draw, and false comes back with error untouched.
  // The shock radius does not count by itself, and the negated form also treats NaN as off.
  if (!(in.pull > 0) && !(in.shockLight > 0) && !(in.drain > 0) && !(in.dim > 0)) return false;
  Surface* target = target_.ensure(frame.canvas(), in.width, in.height, error);
  if (target == nullptr || !host_.prepare(frame, error)) return false;
  ShaderDraw draw;
  draw.inputs = {{"uFrame", &frame}};
  draw.uniforms = {ShaderUniform::of("uCentre", {in.centreX, in.centreY}),
                   ShaderUniform::of("uPull", {in.pull}),
                   ShaderUniform::of("uShock", {in.shock}),
                   ShaderUniform::of("uShockLight", {in.shockLight}),
                   ShaderUniform::of("uDrain", {in.drain}),
                   ShaderUniform::of("uDim", {in.dim})};
  return host_.run(*program_, *target, draw, error);
}

}  // namespace podem
