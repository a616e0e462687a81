// GlDrawQueue: the drawing a GlCanvas has asked for and the GPU has not yet done. Shapes arrive as
// quads with their coverage and paint; consecutive ones that share a program, paint and blend
// become one draw call. Shadow masks are queued apart and drawn, blurred and composited in three
// passes over a shared atlas before the canvas's own draws, so a flush changes framebuffers at
// most five times however many shadows it holds. flush() uploads the vertices and edge tables once.
//
// Smooth gradients laid over a fresh opaque background can go to a coarse backdrop instead: a
// picture a quarter of the target's width and height, drawn before the target and then stretched
// over it, in place of the clear, by one unblended bilinear copy. A software rasteriser pays per
// covered pixel, and such gradients change too slowly across a few pixels for the stretch to show.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/gl/coverage_bands.h"
#include "engine/gl/draw_setup.h"
#include "engine/gl/ring_stack.h"
#include "engine/gl/shelf_packer.h"

namespace podem {

class GlResources;

class GlDrawQueue {
 public:
  // The backdrop's pixels are this many target pixels wide and high.
  static constexpr int kBackdropScale = 4;

  explicit GlDrawQueue(GlResources& resources);

  bool empty() const { return targetBatches_.empty() && maskBatches_.empty() && rings_.empty(); }
  // True when the queue holds enough that it should be drawn before more is added, which keeps a
  // frame of any size from growing the buffers without limit.
  bool large() const { return vertices_.size() > kLargeVertices || texels_.size() > kLargeTexels; }
  std::vector<CoverageBands::Texel>& texels() { return texels_; }
  // Where this queue's shadow masks go in the shared atlas; emptied by flush().
  ShelfPacker& shadowPacker() { return shadowPacker_; }

  // A quad over `quad` (target pixels). Flat coverage parameters go in `cov`; a Mask coverage
  // takes its texture rectangle (normalised) from `maskUv` instead. `color` is premultiplied; for
  // textured and gradient paints only its alpha (the global alpha) counts.
  void quad(const DrawSetup& setup, const QuadCorners& quad, const std::array<float, 4>& cov,
            const std::array<float, 4>& color, const QuadCorners* maskUv = nullptr);
  // Triangles (three corners each, target pixels) sharing flat coverage parameters and the extra
  // arc parameters.
  void triangles(const DrawSetup& setup, const std::vector<std::array<float, 2>>& corners,
                 const std::array<float, 4>& cov, const std::array<float, 4>& color,
                 const std::array<float, 4>& extra);
  // The trapezoids between corners i and i + 1 of `inner` and of `outer` (target pixels), or, when
  // `inner` is one corner, the triangles from it to each side of `outer`: corners shared by
  // neighbouring trapezoids are sent and shaded once. Parameters as for triangles().
  void band(const DrawSetup& setup, const std::vector<std::array<float, 2>>& inner,
            const std::vector<std::array<float, 2>>& outer, const std::array<float, 4>& cov,
            const std::array<float, 4>& color, const std::array<float, 4>& extra);
  // A whole ring or disc in one colour; a glow's nested rings are drawn together (see RingStack).
  void ring(const DrawSetup& setup, const FlatRing& ring);
  // Triangles (three corners each) whose colour the rasteriser interpolates between their corners.
  void shadedTriangles(const DrawSetup& setup, const std::vector<ShadedCorner>& corners);
  // Sets every pixel of the target to `color` (premultiplied): transparent for the copy mode's first
  // step, or the colour of an opaque fill over the whole target, which costs far less as a clear.
  void clearTarget(const std::array<float, 4>& color = {});
  // True while the target holds only an opaque clear and what has gone to the coarse backdrop.
  bool backdropOpen() const { return backdropOpen_ && rings_.empty(); }
  // Shaded triangles (as shadedTriangles) drawn into the coarse backdrop of a `width` × `height`
  // target; only while backdropOpen().
  void backdropTriangles(const std::vector<ShadedCorner>& corners, int width, int height);
  // One separable blur of an atlas region of the shadow masks: both passes over `region`.
  void blur(const PixelBox& region, float sigma, int reach);

  // Draws everything into the framebuffer, which is `width` × `height`.
  void flush(GLuint framebuffer, int width, int height);

 private:
  static constexpr std::size_t kLargeVertices = 1 << 20;
  static constexpr std::size_t kLargeTexels = 1 << 22;

  struct Vertex {
    float x, y;
    std::array<float, 4> cov;
    std::array<float, 4> color;
    std::array<float, 4> extra;
  };

  struct Batch {
    DrawSetup setup;
    int first = 0;
    int count = 0;
    PixelBox bounds;
    bool clear = false;
    std::array<float, 4> clearColor{};
  };

  // Queues the rings held back; every other draw calls this first, so the order of draws holds.
  void settleRings();
  void addRing(const DrawSetup& setup, const FlatRing& ring);
  // The batch a target or mask draw joins; a target draw closes the backdrop.
  Batch& batchFor(const DrawSetup& setup);
  Batch& batchIn(std::vector<Batch>& batches, const DrawSetup& setup);
  void addShaded(Batch& batch, const std::vector<ShadedCorner>& corners);
  // Indexes the corners given from `first` on as a triangle list and widens the batch's bounds to them.
  void extend(Batch& batch, std::size_t first);
  // Widens the batch's bounds to the corners from `first` on.
  void widen(Batch& batch, std::size_t first);
  // Indexes the four corners about to be added as one quad.
  void indexQuad();
  void drawIndexed(int first, int count);

  void reset();
  void drawBatch(const Batch& batch, int width, int height);
  void drawBlurs(const std::vector<int>& firsts, int source);
  // Draws the coarse backdrop and points its copy at the texture it went to.
  void drawBackdrop(int width, int height);
  void setBlend(Blend blend);

  GlResources& resources_;
  std::vector<Vertex> vertices_;
  std::vector<GLuint> indices_;
  std::vector<CoverageBands::Texel> texels_;
  std::vector<std::uint8_t> profiles_;  // the ring stacks' ramp rows, RGBA bytes
  std::vector<Batch> targetBatches_;
  std::vector<Batch> maskBatches_;
  std::vector<Batch> backdropBatches_;
  bool backdropOpen_ = false;  // the target holds only the opening clear (or the copy replacing it)
  RingStack rings_;
  std::vector<int> horizontalBlurs_;
  std::vector<int> verticalBlurs_;
  PixelBox maskExtent_;
  ShelfPacker shadowPacker_;
};

}  // namespace podem
