// CanvasShaders: the GLSL ES 3.00 sources of GlCanvas's programs. A program is one choice of how
// coverage is found (analytic edge bands, an axis-aligned box, a mask texture — filtered, or read
// texel for pixel —, an analytic ring or circle arc with butt or round caps, whole pixels inside
// a box, a ring's Gaussian blur from the blurred-disc table, or a straight segment's rectangle), how the
// paint is coloured (flat colour, the three gradient kinds from a ramp texture, a surface texture, or colours
// interpolated between the corners of triangles) and where the result goes (fixed-function blending, the
// saturation blend read against a copy of the destination, or a shadow mask's alpha). Each variant is built
// only with the code it needs, since on a software rasteriser every instruction costs per pixel. The blur
// program is separate.
#pragma once

#include <string>

namespace podem {

enum class Coverage { Edges, Box, Mask, Ring, ArcButt, ArcRound, Interior, MaskExact, BlurredRing, Segment };
enum class PaintKind { Solid, Linear, Radial, Concentric, Conic, Image, Shaded };
enum class Output { Blend, Saturation, Alpha };

struct ProgramKey {
  Coverage coverage = Coverage::Box;
  PaintKind paint = PaintKind::Solid;
  Output output = Output::Blend;
  friend bool operator==(const ProgramKey&, const ProgramKey&) = default;
  constexpr int index() const {
    return (static_cast<int>(coverage) * 7 + static_cast<int>(paint)) * 3 + static_cast<int>(output);
  }
  static constexpr int kCount = 10 * 7 * 3;
};

struct CanvasShaders {
  static std::string vertex(const ProgramKey& key);
  static std::string fragment(const ProgramKey& key);
  static std::string blurVertex();
  static std::string blurFragment();
  // Texels per row of the edge-band texture.
  static constexpr int kEdgeTextureWidth = 1024;
};

}  // namespace podem
