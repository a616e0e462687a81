/*
 * Builds the GLSL ES sources of the canvas programs as strings. A keyed program is a short
 * prologue of preprocessor defines followed by one body per stage that all keys share, and the
 * GLSL preprocessor cuts that body down to the chosen variant. Data runs from the vertex
 * attributes through flat or interpolated varyings to the fragment stage, where main() multiplies
 * paint() by coverage() and writes the product as the output kind asks. The two blur sources take
 * no key and carry their own version line. Nothing here keeps state, so the order of calls does
 * not matter.
 */
#include "engine/gl/canvas_shaders.h"

#include "engine/gl/blurred_disc.h"

namespace podem {
namespace {

// The last enumerator of each enum must land on the last slot: (9 * 7 + 6) * 3 + 2 = 209, one less
// than 210. Putting a new enumerator before one of these shifts the sum and stops the build. One
// appended after them has to be named here instead, with the factors in index() and kCount raised
// to match.
static_assert(ProgramKey{Coverage::Segment, PaintKind::Shaded, Output::Alpha}.index() ==
                  ProgramKey::kCount - 1,
              "every program has a slot");

// The blurred-disc table's layout: texel centres span its size less one texel.
std::string blurredDiscTable() {
  // std::to_string writes a double in fixed notation with six decimals, so 6 becomes 6.000000.
  // GLSL ES 3.00 does not convert integers to floats implicitly, so a bare 6 for BLUR_REACH would
  // fail to compile inside the float clamp.
  const auto number = [](double v) { return std::to_string(v); };
  // Held as doubles so that the divisions below are real ones; with the integer constants, 127 /
  // 128 would come out as 0.
  const double columns = BlurredDisc::kColumns, rows = BlurredDisc::kRows;
  // BLUR_SPAN is 127/128 by 64/65. The shader scales a 0 to 1 coordinate by it and adds half a
  // texel, so 0 falls on the centre of the first texel and 1 on the centre of the last. A radius
  // of 3 deviations gives w = 0.25, hence 0.25 * 64/65 + 0.5/65 = 16.5/65, the centre of row 16,
  // which is the row table() fills for that w.
  return "#define BLUR_REACH " + number(BlurredDisc::kReach) + "\n#define BLUR_SIZE vec2(" + number(columns) +
         ", " + number(rows) + ")\n#define BLUR_SPAN vec2(" + number((columns - 1) / columns) + ", " +
         number((rows - 1) / rows) + ")\n";
}

// The prologue shared by both stages. The version directive has to be the very first line of a
// GLSL ES 3.00 shader, so nothing may be put in front of this string. Exactly one name of each
// group is defined, which the conditional chains in the bodies rely on.
std::string defines(const ProgramKey& key) {
  // Indexed by the enum's value, so the names must follow the order of Coverage, one for each
  // enumerator. Ring and the two arcs have no test of their own in the chain that picks
  // coverage(): they share its final else branch. A new name without a branch would land there
  // too, and would then also need vExtra and rampCover() declared for it.
  static const char* const coverage[] = {
      "COVER_EDGES",     "COVER_BOX",      "COVER_MASK",       "COVER_RING",         "COVER_ARC_BUTT",
      "COVER_ARC_ROUND", "COVER_INTERIOR", "COVER_MASK_EXACT", "COVER_BLURRED_RING", "COVER_SEGMENT"};
  // Same order as PaintKind. Radial is the final else branch of paint(). Solid and Shaded take
  // their colour straight from vColor and drop vPaint; only Shaded interpolates that colour, while
  // the other kinds receive it flat and, apart from Solid, use just its alpha.
  static const char* const paint[] = {"PAINT_SOLID", "PAINT_LINEAR", "PAINT_RADIAL", "PAINT_CONCENTRIC",
                                      "PAINT_CONIC", "PAINT_IMAGE",  "PAINT_SHADED"};
  // Same order as Output. Blend is what main() does when neither of the other two names is
  // defined: it writes the covered paint unchanged. Saturation reads uDestination at the target
  // pixel's own coordinates, so that texture must line up with the target pixel for pixel.
  static const char* const output[] = {"OUT_BLEND", "OUT_SATURATION", "OUT_ALPHA"};
  // The leading std::string makes the additions join text, since two character pointers cannot be
  // added. The default key yields the version line and then COVER_BOX, PAINT_SOLID and OUT_BLEND.
  // The table's macros are added for BlurredRing alone, the one coverage that uses them.
  return std::string("#version 300 es\n#define ") + coverage[static_cast<int>(key.coverage)] + "\n#define " +
         paint[static_cast<int>(key.paint)] + "\n#define " + output[static_cast<int>(key.output)] + "\n" +
         (key.coverage == Coverage::BlurredRing ? blurredDiscTable() : "");
}

// Positions are target pixels, row 0 at the top of the image (the bottom row of GL's framebuffer),
// so a texture holds the picture top row first, as the cairo frame does.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aCov;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aExtra;
uniform vec2 uTargetSize;
uniform vec3 uPaintX;
uniform vec3 uPaintY;
#ifdef COVER_MASK
out vec2 vCov;
#else
flat out vec4 vCov;
#endif
#ifdef PAINT_SHADED
out vec4 vColor;
#else
flat out vec4 vColor;
#endif
#if defined(COVER_ARC_BUTT) || defined(COVER_ARC_ROUND) || defined(COVER_BLURRED_RING) || defined(COVER_SEGMENT)
flat out vec4 vExtra;
#endif
#if !defined(PAINT_SOLID) && !defined(PAINT_SHADED)
out vec2 vPaint;
#endif
void main() {
#if defined(COVER_ARC_BUTT) || defined(COVER_ARC_ROUND) || defined(COVER_BLURRED_RING) || defined(COVER_SEGMENT)
  vExtra = aExtra;
#endif
#ifdef COVER_MASK
  vCov = aCov.xy;
#else
  vCov = aCov;
#endif
  vColor = aColor;
#if !defined(PAINT_SOLID) && !defined(PAINT_SHADED)
  vec3 p = vec3(aPos, 1.0);
  vPaint = vec2(dot(uPaintX, p), dot(uPaintY, p));
#endif
  gl_Position = vec4(aPos / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colours are premultiplied, so scaling all four channels by coverage is right, and the saturation
// branch divides by alpha first, guarding against zero. edgeTexel() finds edge i at column i &
// 1023 and row i >> 10, so edge 2050 is at column 2, row 2; both numbers must change together with
// kEdgeTextureWidth. The loop over edges may break early only because the edges arrive sorted by
// their left ends. The ramp lookup likewise assumes a texture 2048 texels wide, mapping 0 and 1 to
// the centres of its end texels.
constexpr const char* kFragmentBody = R"(
precision highp float;
precision highp int;
#ifdef COVER_MASK
in vec2 vCov;
uniform sampler2D uMask;
#else
flat in vec4 vCov;
#endif
#ifdef PAINT_SHADED
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
#if defined(COVER_ARC_BUTT) || defined(COVER_ARC_ROUND) || defined(COVER_BLURRED_RING) || defined(COVER_SEGMENT)
flat in vec4 vExtra;
#endif
#if !defined(PAINT_SOLID) && !defined(PAINT_SHADED)
in vec2 vPaint;
#endif
#ifdef PAINT_IMAGE
uniform sampler2D uImage;
#elif !defined(PAINT_SOLID) && !defined(PAINT_SHADED)
uniform sampler2D uRamp;
uniform vec4 uGradient;
uniform float uRampRow;
#endif
#ifdef COVER_EDGES
uniform highp sampler2D uEdges;
#endif
#ifdef OUT_SATURATION
uniform sampler2D uDestination;
#endif
out vec4 outColor;

#if defined(COVER_ARC_BUTT) || defined(COVER_ARC_ROUND) || defined(COVER_SEGMENT)
// The share of a pixel on the inner side of a straight edge at signed distance d from its centre,
// n the edge's normal: the pixel square seen across the edge is a trapezoid of widths
// |n.x| ± |n.y|, whose area left of d is the coverage.
float rampCover(float d, vec2 n) {
  n = abs(n);
  float wide = max(n.x, n.y);
  float narrow = min(n.x, n.y);
  float outer = 0.5 * (wide + narrow);
  float inner = 0.5 * (wide - narrow);
  float x = clamp(d, -outer, outer);
  float linear = 0.5 + clamp(x, -inner, inner) / wide;
  float beyond = max(abs(x) - inner, 0.0);
  float curve = beyond * (2.0 * narrow - beyond) / (2.0 * wide * max(narrow, 1e-6));
  return clamp(linear + sign(x) * curve, 0.0, 1.0);
}
#endif

#ifdef COVER_EDGES
vec4 edgeTexel(int i) {
  return texelFetch(uEdges, ivec2(i & 1023, i >> 10), 0);
}
// The part of the pixel row span [p.x, p.x + 1] right of the edge, integrated over the rows of
// the pixel the edge crosses, signed by the edge's direction.
float edgeArea(vec4 e, vec2 p) {
  bool down = e.y < e.w;
  vec2 a = down ? e.xy : e.zw;
  vec2 b = down ? e.zw : e.xy;
  float y0 = max(a.y, p.y);
  float y1 = min(b.y, p.y + 1.0);
  float h = y1 - y0;
  if (h <= 0.0) return 0.0;
  float k = (b.x - a.x) / (b.y - a.y);
  float u0 = a.x + (y0 - a.y) * k - p.x;
  float u1 = a.x + (y1 - a.y) * k - p.x;
  float du = u1 - u0;
  float average;
  if (abs(du) < 1e-4) {
    average = clamp(1.0 - 0.5 * (u0 + u1), 0.0, 1.0);
  } else {
    float c0 = clamp(u0, 0.0, 1.0);
    float c1 = clamp(u1, 0.0, 1.0);
    float g0 = min(u0, 0.0) + c0 - 0.5 * c0 * c0;
    float g1 = min(u1, 0.0) + c1 - 0.5 * c1 * c1;
    average = (g1 - g0) / du;
  }
  return down ? h * average : -h * average;
}
// vCov: the span's first edge, its edge count and the winding number of the edges left of it.
float coverage() {
  vec2 p = floor(gl_FragCoord.xy);
  int first = int(vCov.x);
  int count = int(vCov.y);
  float sum = vCov.z;
  for (int i = 0; i < count; ++i) {
    vec4 e = edgeTexel(first + i);
    if (min(e.x, e.z) >= p.x + 1.0) break;
    sum += edgeArea(e, p);
  }
  return min(abs(sum), 1.0);
}
#elif defined(COVER_BOX)
float coverage() {
  vec2 p = floor(gl_FragCoord.xy);
  vec2 inside = clamp(min(vCov.zw, p + 1.0) - max(vCov.xy, p), 0.0, 1.0);
  return inside.x * inside.y;
}
#elif defined(COVER_MASK)
float coverage() {
  return texture(uMask, vCov).r;
}
#elif defined(COVER_INTERIOR)
float coverage() {
  return 1.0;
}
#elif defined(COVER_BLURRED_RING)
// vCov: centre, inner and outer radius (no inner disc when ≤ 0); vExtra.x: 1 / deviation. uMask:
// the blurred-disc table (BlurredDisc), rows by 1 / (1 + radius), columns by distance beyond the edge.
uniform sampler2D uMask;
float blurredDisc(float radius, float d) {
  if (radius <= 0.0) return 0.0;
  float a = radius * vExtra.x;
  float u = clamp(d * vExtra.x - a, -BLUR_REACH, BLUR_REACH) / (2.0 * BLUR_REACH) + 0.5;
  float w = 1.0 / (1.0 + a);
  return textureLod(uMask, vec2(u * BLUR_SPAN.x + 0.5 / BLUR_SIZE.x, w * BLUR_SPAN.y + 0.5 / BLUR_SIZE.y),
                    0.0).r;
}
float coverage() {
  vec2 p = gl_FragCoord.xy - vCov.xy;
  float d = sqrt(dot(p, p));
  return max(blurredDisc(vCov.w, d) - blurredDisc(vCov.z, d), 0.0);
}
#elif defined(COVER_SEGMENT)
// The share of the pixel between the lines at ±halfWidth from its centre's position d across n.
float slab(float d, float halfWidth, vec2 n) {
  return rampCover(halfWidth - d, n) - rampCover(-halfWidth - d, n);
}
// vCov: the rectangle's centre, half length and half width; vExtra.xy: the direction along it.
float coverage() {
  vec2 p = gl_FragCoord.xy - vCov.xy;
  vec2 along = vExtra.xy;
  vec2 across = vec2(-along.y, along.x);
  return slab(dot(p, along), vCov.z, along) * slab(dot(p, across), vCov.w, across);
}
#elif defined(COVER_MASK_EXACT)
// vCov.xy: from a target pixel to its mask texel.
uniform sampler2D uMask;
float coverage() {
  return texelFetch(uMask, ivec2(gl_FragCoord.xy + vCov.xy), 0).r;
}
#else
// vCov: centre, inner and outer radius. vExtra: the direction of the arc's middle and the sine and
// cosine of half its sweep. Curvature is ignored within a pixel, as the radii are many pixels.
float coverage() {
  vec2 d = gl_FragCoord.xy - vCov.xy;
  float r = sqrt(dot(d, d));
  vec2 n = r > 0.0 ? d / r : vec2(1.0, 0.0);
  // Radii are several pixels, so a pixel's share of the ring is close to its centre's distance
  // inside each circle, clamped to a pixel.
  float ring = clamp(vCov.w - r + 0.5, 0.0, 1.0) - clamp(vCov.z - r + 0.5, 0.0, 1.0);
#ifdef COVER_RING
  return ring;
#else
  // How far inside the arc's angle the pixel is: sin and cos of (half sweep − angle from middle).
  vec2 m = vExtra.xy;
  float along = dot(n, m);
  float across = abs(n.x * m.y - n.y * m.x);
  float sinInside = vExtra.z * along - vExtra.w * across;
  float cosInside = vExtra.w * along + vExtra.z * across;
  float reach = cosInside >= 0.0 ? r * sinInside : (sinInside >= 0.0 ? 1e6 : -1e6);
  float cover = ring * rampCover(reach, n.yx);
#ifdef COVER_ARC_ROUND
  float middle = 0.5 * (vCov.z + vCov.w);
  float capRadius = 0.5 * (vCov.w - vCov.z);
  vec2 side = vec2(-m.y, m.x) * vExtra.z;
  vec2 c0 = vCov.xy + middle * (m * vExtra.w - side);
  vec2 c1 = vCov.xy + middle * (m * vExtra.w + side);
  vec2 e0 = gl_FragCoord.xy - c0;
  vec2 e1 = gl_FragCoord.xy - c1;
  float l0 = sqrt(dot(e0, e0));
  float l1 = sqrt(dot(e1, e1));
  cover = max(cover, rampCover(capRadius - l0, l0 > 0.0 ? e0 / l0 : vec2(1.0, 0.0)));
  cover = max(cover, rampCover(capRadius - l1, l1 > 0.0 ? e1 / l1 : vec2(1.0, 0.0)));
#endif
  return cover;
#endif
}
#endif

#if !defined(PAINT_SOLID) && !defined(PAINT_IMAGE) && !defined(PAINT_SHADED)
vec4 ramp(float t) {
  return textureLod(uRamp, vec2(clamp(t, 0.0, 1.0) * (2047.0 / 2048.0) + 0.5 / 2048.0, uRampRow), 0.0);
}
#endif

vec4 paint() {
#if defined(PAINT_SOLID) || defined(PAINT_SHADED)
  return vColor;
#elif defined(PAINT_IMAGE)
  return texture(uImage, vPaint) * vColor.a;
#elif defined(PAINT_LINEAR)
  return ramp(vPaint.x) * vColor.a;
#elif defined(PAINT_CONCENTRIC)
  // uGradient: inner radius and 1 / (outer - inner).
  return ramp((sqrt(dot(vPaint, vPaint)) - uGradient.x) * uGradient.y) * vColor.a;
#elif defined(PAINT_CONIC)
  return ramp(fract(atan(vPaint.y, vPaint.x) * 0.15915494309189535)) * vColor.a;
#else
  // Two circles in a space where the first is centred at the origin; uGradient: the second
  // centre, the first radius and the radius change. The largest t whose radius is not negative.
  vec2 cd = uGradient.xy;
  float r0 = uGradient.z;
  float dr = uGradient.w;
  float a = dot(cd, cd) - dr * dr;
  float b = dot(vPaint, cd) + r0 * dr;
  float c = dot(vPaint, vPaint) - r0 * r0;
  float t;
  if (abs(a) < 1e-6) {
    if (b == 0.0) return vec4(0.0);
    t = 0.5 * c / b;
    if (r0 + t * dr < 0.0) return vec4(0.0);
  } else {
    float disc = b * b - a * c;
    if (disc < 0.0) return vec4(0.0);
    float s = sqrt(disc);
    float hi = max((b + s) / a, (b - s) / a);
    float lo = min((b + s) / a, (b - s) / a);
    if (r0 + hi * dr >= 0.0) t = hi;
    else if (r0 + lo * dr >= 0.0) t = lo;
    else return vec4(0.0);
  }
  return ramp(t) * vColor.a;
#endif
}

#ifdef OUT_SATURATION
float lum(vec3 c) {
  return dot(c, vec3(0.3, 0.59, 0.11));
}
vec3 clipColor(vec3 c) {
  float l = lum(c);
  float n = min(c.r, min(c.g, c.b));
  float x = max(c.r, max(c.g, c.b));
  if (n < 0.0) c = l + (c - l) * l / (l - n);
  if (x > 1.0) c = l + (c - l) * (1.0 - l) / (x - l);
  return c;
}
vec3 saturation(vec3 source, vec3 backdrop) {
  float hi = max(source.r, max(source.g, source.b));
  float lo = min(source.r, min(source.g, source.b));
  float sat = hi - lo;
  float top = max(backdrop.r, max(backdrop.g, backdrop.b));
  float bottom = min(backdrop.r, min(backdrop.g, backdrop.b));
  vec3 c = top > bottom ? (backdrop - bottom) * sat / (top - bottom) : vec3(0.0);
  return clipColor(c + (lum(backdrop) - lum(c)));
}
#endif

void main() {
  vec4 s = paint() * coverage();
#ifdef OUT_SATURATION
  vec4 d = texelFetch(uDestination, ivec2(gl_FragCoord.xy), 0);
  vec3 cs = s.a > 0.0 ? s.rgb / s.a : vec3(0.0);
  vec3 cd = d.a > 0.0 ? d.rgb / d.a : vec3(0.0);
  outColor = vec4((1.0 - s.a) * d.rgb + (1.0 - d.a) * s.rgb + s.a * d.a * saturation(cs, cd),
                  s.a + d.a - s.a * d.a);
#elif defined(OUT_ALPHA)
  outColor = vec4(s.a);
#else
  outColor = s;
#endif
}
)";

}  // namespace

// The same key must go to vertex() and fragment(): the defines decide which varyings exist and
// whether they are flat, and a program whose stages disagree on these does not link. The attribute
// locations are the same for every key, so one vertex layout serves all variants.
std::string CanvasShaders::vertex(const ProgramKey& key) {
  return defines(key) + kVertexBody;
}

// Coverage is worked out from gl_FragCoord, which lies on pixel centres: the edge and box variants
// take its floor to get the pixel's corner, while the ring, arc and segment variants measure from
// the centre itself. Shape data must therefore be in target pixels, as the positions are.
std::string CanvasShaders::fragment(const ProgramKey& key) {
  return defines(key) + kFragmentBody;
}

// One pass of a separable Gaussian over a shadow mask: aCov is the region the taps stay in,
// aColor the standard deviation, the pass direction and the tap reach.
std::string CanvasShaders::blurVertex() {
  // Both outputs are flat, so the region, step and reach arrive as they were given, with no
  // interpolation error before the fragment stage turns them into integers. Each corner of a quad
  // should carry the same values, as a flat output comes from a single vertex of the triangle.
  return R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aCov;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
flat out vec4 vRegion;
flat out vec4 vKernel;
void main() {
  vRegion = aCov;
  vKernel = aColor;
  gl_Position = vec4(aPos / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Sums 2 * reach + 1 taps along the step and divides by the weights actually used, so a uniform
// area keeps its value however short the reach. With a deviation of 2 and a reach of 1 the weights
// are 0.882, 1 and 0.882, and the centre tap counts for 1 / 2.765 = 0.362.
std::string CanvasShaders::blurFragment() {
  // The deviation must not be zero, as k divides by its square. The region's far corner is
  // exclusive: a span from 10 to 20 holds the taps to texels 10 to 19, and taps beyond it repeat
  // the border texel. The step is cut to integers, so a direction needs whole components. Source
  // and target share pixel coordinates, and only the red channel is read.
  return R"(#version 300 es
precision highp float;
precision highp int;
flat in vec4 vRegion;
flat in vec4 vKernel;
uniform sampler2D uSource;
out vec4 outColor;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 step = ivec2(vKernel.yz);
  int reach = int(vKernel.w);
  float k = -0.5 / (vKernel.x * vKernel.x);
  float sum = 0.0;
  float total = 0.0;
  ivec2 lo = ivec2(vRegion.xy);
  ivec2 hi = ivec2(vRegion.zw) - 1;
  for (int i = -reach; i <= reach; ++i) {
    float w = exp(float(i * i) * k);
    sum += w * texelFetch(uSource, clamp(p + step * i, lo, hi), 0).r;
    total += w;
  }
  outColor = vec4(sum / total);
}
)";
}

}  // namespace podem
