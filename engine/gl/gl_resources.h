// GlResources: what every GlCanvas drawing in one OpenGL ES 3.0 context shares — the shader
// programs (built on first use), the vertex buffer, the edge-band texture, the gradient ramp
// atlas, the shadow mask atlases, the blurred-disc table, the copy of the destination the
// saturation blend reads, the coarse backdrop, the samplers, and the list of live canvases, so
// that a shared atlas can be recycled after every canvas has drawn what it queued. Made by the
// first GlSurface and handed to each one it creates.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/gl/canvas_shaders.h"
#include "engine/gl/coverage_bands.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/shelf_packer.h"
#include "engine/gradient.h"

namespace podem {

class GlCanvas;

class GlResources {
 public:
  static constexpr int kRampWidth = 2048;
  static constexpr int kRampRows = 128;
  static constexpr int kProfileRows = 64;
  static constexpr int kShadowAtlasSize = 2048;

  // Needs a current OpenGL ES 3.0 context; throws std::runtime_error when it cannot be used.
  GlResources();
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  int maxTextureSize() const { return maxTextureSize_; }
  GlProgram& program(const ProgramKey& key);
  GlProgram& blurProgram();
  GLuint vertexArray() const { return vertexArray_; }
  GLuint vertexBuffer() const { return vertexBuffer_; }
  GLuint indexBuffer() const { return indexBuffer_; }
  GLuint edgeTexture() const { return edgeTexture_; }
  void uploadEdges(const std::vector<CoverageBands::Texel>& texels);

  // The ramp texture's v coordinate of the gradient's colours (premultiplied, unscaled by alpha).
  float rampRow(const Gradient& gradient);
  GLuint rampTexture() const { return rampTexture_; }
  // Rows of kRampWidth colours (premultiplied RGBA bytes) that a flush fills for its ring stacks,
  // sampled smoothly between texels.
  GLuint profileTexture() const { return profileTexture_; }
  void uploadProfiles(const std::vector<std::uint8_t>& bytes);

  // The blurred-disc table (BlurredDisc) as a smoothly sampled texture, made on first use.
  GLuint blurredDiscTexture();
  GLuint shadowTexture(int i) const { return shadowTextures_[i]; }
  GLuint shadowFramebuffer(int i) const { return shadowFramebuffers_[i]; }
  // The shadow atlas serves one canvas's queue at a time: a canvas claims it before queueing a
  // shadow, which first makes the previous user draw what it queued.
  void claimShadowAtlas(GlCanvas* canvas);
  void releaseShadowAtlas(GlCanvas* canvas);

  // A texture at least `width` × `height` holding a copy of the destination for the saturation blend.
  GLuint destinationCopy(int width, int height);
  // The coarse backdrop's framebuffer, whose texture (see backdropTexture) is exactly `width` ×
  // `height`, so sampling it clamps at the picture's own edges.
  GLuint backdropFramebuffer(int width, int height);
  GLuint backdropTexture() const { return backdropTexture_; }
  GLuint sampler(bool smooth) const { return smooth ? linearSampler_ : nearestSampler_; }

  void attach(GlCanvas* canvas);
  void detach(GlCanvas* canvas);
  // Makes every canvas draw what it has queued (before a shared atlas is recycled).
  void flushAll();

  // A texture of fixed size and format, clamped at its edges, left unbound (the active unit keeps
  // its texture); throws std::runtime_error when the driver cannot allocate it.
  static GLuint makeTexture(GLenum format, int width, int height, GLenum filter);

 private:
  int maxTextureSize_ = 0;
  std::array<std::unique_ptr<GlProgram>, ProgramKey::kCount> programs_;
  std::unique_ptr<GlProgram> blur_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint edgeTexture_ = 0;
  int edgeRows_ = 0;
  GLuint rampTexture_ = 0;
  GLuint profileTexture_ = 0;
  GLuint blurredDiscTexture_ = 0;
  std::map<std::vector<GradientStop>, int,
           bool (*)(const std::vector<GradientStop>&, const std::vector<GradientStop>&)>
      ramps_;
  std::array<GLuint, 2> shadowTextures_{};
  std::array<GLuint, 2> shadowFramebuffers_{};
  GlCanvas* shadowUser_ = nullptr;
  GLuint destinationCopy_ = 0;
  int destinationWidth_ = 0;
  int destinationHeight_ = 0;
  GLuint backdropTexture_ = 0;
  GLuint backdropFramebuffer_ = 0;
  int backdropWidth_ = 0;
  int backdropHeight_ = 0;
  GLuint linearSampler_ = 0;
  GLuint nearestSampler_ = 0;
  std::vector<GlCanvas*> canvases_;
};

}  // namespace podem
