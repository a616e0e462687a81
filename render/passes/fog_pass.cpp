/*
 * Draws fog in two steps: a noise program writes density into a small field, and a second program
 * samples that field and the frame to build the full-size veil. create needs both programs to
 * compile. render makes both targets, prepares the frame, then runs field before veil; a failure
 * at any step ends the call with false.
 */
#include "render/passes/fog_pass.h"

#include <cmath>

#include "render/passes/pass_source.h"

namespace podem {
namespace {

// uBroken raises the threshold for banks, from 0.44–0.72 at 0 to 0.60–0.88 at 1, which leaves more
// clear sky; uSpread scales the noise they are cut from. Outside the banks the costlier body and
// wisps noise is skipped. With banks = 1 and body and wisps both 0.5, thickness is 0.12 and
// density about 0.35.
std::string fieldSource() {
  return PassSource::header() + R"(
uniform vec2 uTargetSize;
uniform float uAspect;
uniform float uTime;
uniform float uBroken;
uniform float uSpread;
)" + PassSource::hash() +
         PassSource::fractalNoise(4, 2.03) + R"(
void main() {
  vec2 f = gl_FragCoord.xy / uTargetSize;
  vec2 q = vec2(f.x * uAspect, 1.0 - f.y) * 2.4 + vec2(0.016, -0.006) * uTime;
  vec2 warp = vec2(fbm(1.15 * q + vec2(11.3, 4.7) + 0.004 * uTime),
                   fbm(1.15 * q + vec2(27.1, 19.4) - 0.005 * uTime)) - 0.5;
  float banks = smoothEdge(0.44 + 0.16 * uBroken, 0.72 + 0.16 * uBroken,
                           fbm(uSpread * q + 0.7 * warp + vec2(3.1, 7.4)));
  float density = 0.0;
  if (banks > 0.0) {
    float body = fbm(q + 2.1 * warp);
    float wisps = 1.0 - abs(2.0 * fbm(3.4 * q + 2.8 * warp) - 1.0);
    float thickness = (0.86 * body + 0.3 * wisps - 0.46) * banks;
    density = clamp(smoothEdge(0.0, 0.3, thickness), 0.0, 1.0);
  }
  fragColour = vec4(density, 0.0, 0.0, 1.0);
}
)";
}

// Twelve samples on a spiral blur the frame; the square root spreads them evenly over the disc,
// whose radius grows with thickness. Blur and colour are combined as two premultiplied layers:
// thick = 0.5 and uVeil = 0.6 give blurred 0.675 and veiled 0.3, so the weights 0.4725 and 0.3 add
// up to over = 0.7725. Changing one formula without the other breaks that match.
std::string veilSource() {
  return PassSource::header() + R"(
uniform sampler2D uField;
uniform sampler2D uFrame;
uniform vec2 uTargetSize;
uniform float uPresence;
uniform float uRadius;
uniform float uVeil;
uniform vec3 uColour;
void main() {
  vec2 p = gl_FragCoord.xy;
  float thick = texture(uField, p / uTargetSize).r * clamp(uPresence, 0.0, 1.0);
  if (thick < 0.004) {
    fragColour = vec4(0.0);
    return;
  }
  vec3 soft = vec3(0.0);
  for (int i = 0; i < 12; ++i) {
    float angle = 2.39996 * float(i);
    float reach = sqrt((float(i) + 0.5) / 12.0) * uRadius * thick;
    soft += texture(uFrame, (p + reach * vec2(cos(angle), sin(angle))) / uTargetSize).rgb;
  }
  soft /= 12.0;
  float blurred = clamp(1.35 * thick, 0.0, 1.0);
  float veiled = clamp(thick * uVeil, 0.0, 1.0);
  float over = 1.0 - (1.0 - blurred) * (1.0 - veiled);
  fragColour = vec4(soft * blurred * (1.0 - veiled) + uColour * veiled, over);
}
)";
}

}  // namespace

std::unique_ptr<FogPass> FogPass::create(ShaderPassHost& host, std::string& error) {
  auto field = host.compile(fieldSource(), ShaderGeometry::FullSurface, error);
  if (!field) return nullptr;
  auto veil = host.compile(veilSource(), ShaderGeometry::FullSurface, error);
  if (!veil) return nullptr;
  return std::unique_ptr<FogPass>(new FogPass(host, std::move(field), std::move(veil)));
}

FogPass::FogPass(ShaderPassHost& host, std::unique_ptr<ShaderProgram> field,
                 std::unique_ptr<ShaderProgram> veil)
    : host_(host), fieldProgram_(std::move(field)), veilProgram_(std::move(veil)) {}

bool FogPass::render(Surface& frame, const FogInputs& in, FrameTimer* timer, std::string& error) {
  if (!(in.presence > 0) || in.width <= 0 || in.height <= 0) return false;
  Canvas& maker = frame.canvas();
  // Rounding up keeps a tiny picture from getting an empty field: a width of 3 gives 1, and 1366
  // gives 342.
  Surface* field = field_.ensure(maker, static_cast<int>(std::ceil(in.width / 4.0)),
                                 static_cast<int>(std::ceil(in.height / 4.0)), error);
  Surface* veil = field ? veil_.ensure(maker, in.width, in.height, error) : nullptr;
  if (veil == nullptr) return false;
  if (timer) timer->start("fogUpload");
  const bool uploaded = host_.prepare(frame, error);
  if (timer) timer->end("fogUpload");
  if (!uploaded) return false;
  ShaderDraw density;
  // The aspect ratio stretches the noise's x axis so that banks keep their proportions on a wide
  // picture.
  density.uniforms = {ShaderUniform::of("uAspect", {in.width / std::max(1.0, double(in.height))}),
                      ShaderUniform::of("uTime", {in.time}), ShaderUniform::of("uBroken", {in.broken}),
                      ShaderUniform::of("uSpread", {in.spread})};
  // The veil samples this field, so it has to be drawn first.
  if (!host_.run(*fieldProgram_, *field, density, error)) return false;
  ShaderDraw draw;
  draw.inputs = {{"uField", field}, {"uFrame", &frame}};
  draw.uniforms = {ShaderUniform::of("uPresence", {in.presence}), ShaderUniform::of("uRadius", {in.radius}),
                   ShaderUniform::of("uVeil", {in.veil}),
                   ShaderUniform::of("uColour", {in.red, in.green, in.blue})};
  return host_.run(*veilProgram_, *veil, draw, error);
}

}  // namespace podem
