/*
 * Collects quads, triangles, rings and shadow blurs as CPU-side vertices and indices, then replays
 * them on the GPU in one go. Target and mask shapes go through batchFor(), which first settles the
 * rings held back and then continues or starts a batch, a mere range of the shared index array.
 * flush() uploads the arrays and runs the stages in order of dependency: masks, blurs, backdrop,
 * target. A batch starts at the index count of the moment it is made, so a method must obtain its
 * batch before appending that batch's indices, and must not keep the reference across a later
 * request for one.
 */
#include "engine/gl/gl_draw_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

#include "engine/gl/arc_band.h"
#include "engine/gl/gl_resources.h"

namespace podem {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// An empty first box contributes nothing, so bounds that start out empty become the first shape's
// box instead of stretching to include the empty box's coordinates.
PixelBox unite(const PixelBox& a, const PixelBox& b) {
  if (a.empty()) return b;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rounds outwards so that partly covered pixels are included: 2.3 to 5.1 becomes 2 to 6. The floor
// matters for negative edges, since a bare cast would turn -0.5 into 0 instead of -1.
PixelBox outerBox(const QuadCorners& q) {
  return {static_cast<int>(std::floor(q.x0)), static_cast<int>(std::floor(q.y0)),
          static_cast<int>(std::ceil(q.x1)), static_cast<int>(std::ceil(q.y1))};
}

}  // namespace

GlDrawQueue::GlDrawQueue(GlResources& resources)
    : resources_(resources), shadowPacker_(GlResources::kShadowAtlasSize, GlResources::kShadowAtlasSize) {}

// A draw joins the last batch of its kind only when its indices follow that batch's directly: the
// shadow masks, their blurs, the backdrop and the target's draws share one index buffer, interleaved.
GlDrawQueue::Batch& GlDrawQueue::batchFor(const DrawSetup& setup) {
  // Held rings were asked for earlier, so they must enter the batches first. This may append
  // vertices and indices, which is why callers read the array sizes only after batchFor() returns.
  settleRings();
  if (!setup.toMask) backdropOpen_ = false;
  return batchIn(setup.toMask ? maskBatches_ : targetBatches_, setup);
}

GlDrawQueue::Batch& GlDrawQueue::batchIn(std::vector<Batch>& batches, const DrawSetup& setup) {
  // A batch with first 0 and count 6 can grow while the index array holds 6 entries. If a mask
  // quad has since made it 12, growing would draw the mask's indices as part of the target, so a
  // new batch starts at 12.
  const bool follows =
      !batches.empty() && batches.back().first + batches.back().count == static_cast<int>(indices_.size());
  // A clear has no index range to extend. Saturation draws stay apart because drawBatch() copies
  // the destination once per batch: two overlapping draws in one batch would both read the pixels
  // from before the first.
  if (!follows || batches.back().clear || !(batches.back().setup == setup) ||
      setup.blend == Blend::Saturation)
    batches.push_back({setup, static_cast<int>(indices_.size()), 0, {}, false});
  return batches.back();
}

void GlDrawQueue::quad(const DrawSetup& setup, const QuadCorners& q, const std::array<float, 4>& cov,
                       const std::array<float, 4>& color, const QuadCorners* maskUv) {
  Batch& batch = batchFor(setup);
  const auto corner = [&](float x, float y, float u, float v) {
    vertices_.push_back({x, y, maskUv ? std::array<float, 4>{u, v, 0, 0} : cov, color, {}});
  };
  const QuadCorners uv = maskUv ? *maskUv : QuadCorners{0, 0, 0, 0};
  // Must come before the four corners, because it numbers them from the present vertex count.
  indexQuad();
  corner(q.x0, q.y0, uv.x0, uv.y0);
  corner(q.x1, q.y0, uv.x1, uv.y0);
  corner(q.x0, q.y1, uv.x0, uv.y1);
  corner(q.x1, q.y1, uv.x1, uv.y1);
  batch.count += 6;
  batch.bounds = unite(batch.bounds, outerBox(q));
}

void GlDrawQueue::triangles(const DrawSetup& setup, const std::vector<std::array<float, 2>>& corners,
                            const std::array<float, 4>& cov, const std::array<float, 4>& color,
                            const std::array<float, 4>& extra) {
  Batch& batch = batchFor(setup);
  const std::size_t first = vertices_.size();
  for (const auto& [x, y] : corners) vertices_.push_back({x, y, cov, color, extra});
  extend(batch, first);
}

void GlDrawQueue::ring(const DrawSetup& setup, const FlatRing& ring) {
  // A ring that doesn't fit the held stack sends that stack to the batches and is offered to the
  // emptied one. If it is refused even then, it is drawn at once, still after the earlier rings.
  if (!rings_.accepts(setup, ring)) settleRings();
  if (rings_.accepts(setup, ring)) {
    rings_.add(setup, ring);
  } else {
    addRing(setup, ring);
  }
}

// A stack of several rings becomes one band painted by its profile, a concentric gradient whose
// ramp row this flush uploads; one ring, or more than the profile rows left, is drawn as it came.
void GlDrawQueue::settleRings() {
  if (rings_.empty()) return;
  constexpr int kWidth = GlResources::kRampWidth;
  // Counts the rows already stored, at four bytes a texel, which gives the index of the row about
  // to be written. It has to be read before profile() adds that row.
  const int row = static_cast<int>(profiles_.size() / (kWidth * 4));
  if (rings_.rings().size() == 1 || row == GlResources::kProfileRows) {
    const DrawSetup setup = rings_.setup();
    const std::vector<FlatRing> held = rings_.rings();
    rings_.clear();  // before drawing, which settles the stack again
    for (const FlatRing& ring : held) addRing(setup, ring);
    return;
  }
  rings_.profile(kWidth, profiles_);
  const FlatRing extent = rings_.band();
  DrawSetup setup = rings_.setup();
  setup.paint.kind = PaintKind::Concentric;
  setup.paint.x = {1, 0, -extent.cx};
  setup.paint.y = {0, 1, -extent.cy};
  // The ramp reaches half a pixel past both edges, leaving room for their soft coverage. For inner
  // 10 and outer 19 it starts at 9.5 with scale 1/10, so it ends at 19.5.
  setup.paint.gradient = {extent.inner - 0.5f, 1 / (extent.outer - extent.inner + 1), 0, 0};
  // Aims at the middle of the row, so that filtering doesn't mix in its neighbours: row 2 is read
  // at 2.5 / kProfileRows.
  setup.paint.rampRow = (static_cast<float>(row) + 0.5f) / GlResources::kProfileRows;
  setup.paint.ramp = resources_.profileTexture();
  rings_.clear();
  addRing(setup, extent);
}

// The polygons only have to enclose the ring; the centre and radii travel in the coverage
// parameters, the same for every corner.
void GlDrawQueue::addRing(const DrawSetup& setup, const FlatRing& ring) {
  const ArcBand corners = ArcBand::around(ring.cx, ring.cy, ring.inner, ring.outer, 0, kTurn);
  band(setup, corners.inner, corners.outer, {ring.cx, ring.cy, ring.inner, ring.outer}, ring.color, {});
}

void GlDrawQueue::band(const DrawSetup& setup, const std::vector<std::array<float, 2>>& inner,
                       const std::vector<std::array<float, 2>>& outer, const std::array<float, 4>& cov,
                       const std::array<float, 4>& color, const std::array<float, 4>& extra) {
  Batch& batch = batchFor(setup);
  const std::size_t first = vertices_.size();
  for (const auto& [x, y] : outer) vertices_.push_back({x, y, cov, color, extra});
  for (const auto& [x, y] : inner) vertices_.push_back({x, y, cov, color, extra});
  const auto o = static_cast<GLuint>(first), in = static_cast<GLuint>(first + outer.size());
  const std::size_t before = indices_.size();
  // The strip is not closed by itself, so a full turn needs its last corner to lie on its first.
  // Five outer corners give 4 trapezoids (24 indices), or 4 triangles (12) around a single inner
  // corner. Otherwise `inner` needs as many corners as `outer`. Comparing i + 1 also makes an
  // empty `outer` add nothing, where size() - 1 would wrap round.
  for (GLuint i = 0; i + 1 < outer.size(); ++i) {
    if (inner.size() == 1) {
      indices_.insert(indices_.end(), {in, o + i, o + i + 1});
    } else {
      indices_.insert(indices_.end(), {in + i, o + i, o + i + 1, in + i, o + i + 1, in + i + 1});
    }
  }
  batch.count += static_cast<int>(indices_.size() - before);
  // Only the bounds are left to update; extend() would index these shared corners a second time.
  widen(batch, first);
}

void GlDrawQueue::shadedTriangles(const DrawSetup& setup, const std::vector<ShadedCorner>& corners) {
  addShaded(batchFor(setup), corners);
}

void GlDrawQueue::addShaded(Batch& batch, const std::vector<ShadedCorner>& corners) {
  const std::size_t first = vertices_.size();
  for (const ShadedCorner& c : corners) vertices_.push_back({c.x, c.y, {}, c.color, {}});
  extend(batch, first);
}

// The first backdrop draw turns the clear (the target's only batch while the backdrop is open) into
// the copy: a quad over the target reading the backdrop's texture (known once flush() has drawn it)
// with texture coordinates 0…1.
void GlDrawQueue::backdropTriangles(const std::vector<ShadedCorner>& corners, int width, int height) {
  // Relies on backdropOpen(), which guarantees that the front batch is the opaque clear. Its
  // clearColor is left in place, because drawBackdrop() still fills the coarse picture with it.
  if (backdropBatches_.empty()) {
    Batch& copy = targetBatches_.front();
    copy.clear = false;
    copy.setup = DrawSetup{};
    copy.setup.coverage = Coverage::Interior;
    copy.setup.blend = Blend::Replace;
    copy.setup.paint.kind = PaintKind::Image;
    copy.setup.paint.x = {1.0f / static_cast<float>(width), 0, 0};
    copy.setup.paint.y = {0, 1.0f / static_cast<float>(height), 0};
    copy.first = static_cast<int>(indices_.size());
    copy.count = 6;
    copy.bounds = {0, 0, width, height};
    indexQuad();
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}})
      vertices_.push_back({x, y, {}, {1, 1, 1, 1}, {}});
  }
  DrawSetup setup;
  setup.coverage = Coverage::Interior;
  setup.paint.kind = PaintKind::Shaded;
  // Goes to batchIn() directly, since batchFor() would close the backdrop and later gradients
  // could no longer join it.
  addShaded(batchIn(backdropBatches_, setup), corners);
}

// Four corners, in the order x0y0, x1y0, x0y1, x1y1, as two triangles sharing their diagonal: the
// driver shades each corner once instead of six times a quad.
void GlDrawQueue::indexQuad() {
  // With 8 vertices stored, the indices become 8, 9, 10 and 9, 11, 10.
  const auto base = static_cast<GLuint>(vertices_.size());
  for (const GLuint corner : {0u, 1u, 2u, 1u, 3u, 2u}) indices_.push_back(base + corner);
}

// Triangle lists are indexed one to one.
void GlDrawQueue::extend(Batch& batch, std::size_t first) {
  for (std::size_t i = first; i < vertices_.size(); ++i) indices_.push_back(static_cast<GLuint>(i));
  batch.count += static_cast<int>(vertices_.size() - first);
  widen(batch, first);
}

void GlDrawQueue::widen(Batch& batch, std::size_t first) {
  // With no corners the extent would stay infinite, and converting infinity to int is undefined.
  if (first == vertices_.size()) return;
  QuadCorners extent{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (std::size_t i = first; i < vertices_.size(); ++i) {
    const float x = vertices_[i].x, y = vertices_[i].y;
    extent = {std::min(extent.x0, x), std::min(extent.y0, y), std::max(extent.x1, x), std::max(extent.y1, y)};
  }
  batch.bounds = unite(batch.bounds, outerBox(extent));
}

// A clear replaces every pixel, so the target's earlier draws (and backdrop) would be lost under
// it: they are dropped. An opaque clear opens a new backdrop.
void GlDrawQueue::clearTarget(const std::array<float, 4>& color) {
  // Held rings would be covered by the clear as well. Mask batches and blurs stay queued, and the
  // dropped draws' vertices and indices stay in the arrays until reset(), merely no longer
  // referred to by a batch.
  rings_.clear();
  targetBatches_.clear();
  backdropBatches_.clear();
  targetBatches_.push_back({DrawSetup{}, 0, 0, {}, true, color});
  backdropOpen_ = color[3] == 1;
}

void GlDrawQueue::blur(const PixelBox& region, float sigma, int reach) {
  const std::array<float, 4> area{static_cast<float>(region.x0), static_cast<float>(region.y0),
                                  static_cast<float>(region.x1), static_cast<float>(region.y1)};
  const float r = static_cast<float>(reach);
  // Each pass gets its own quad, remembered by its first index, so that flush() can run all
  // horizontal blurs before any vertical one. The region goes in the coverage slot and the kernel
  // in the colour slot: sigma, direction (1, 0) or (0, 1), reach.
  for (int pass = 0; pass < 2; ++pass) {
    (pass == 0 ? horizontalBlurs_ : verticalBlurs_).push_back(static_cast<int>(indices_.size()));
    const std::array<float, 4> kernel{sigma, pass == 0 ? 1.0f : 0.0f, pass == 0 ? 0.0f : 1.0f, r};
    indexQuad();
    for (auto [x, y] :
         {std::pair{area[0], area[1]}, {area[2], area[1]}, {area[0], area[3]}, {area[2], area[3]}})
      vertices_.push_back({x, y, area, kernel, {}});
  }
  // The atlas is cleared and drawn under a scissor of this extent, so a mask shows up only where
  // some blur region has included it.
  maskExtent_ = unite(maskExtent_, region);
}

void GlDrawQueue::setBlend(Blend blend) {
  // For these two the shader's output is stored as it is; Saturation does its mixing in the
  // shader, from a copy of the destination.
  if (blend == Blend::Saturation || blend == Blend::Replace) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (blend == Blend::Lighter) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else if (blend == Blend::Erase) {
    // Adds nothing of the source and keeps 1 - alpha of what was there: an alpha of 0.25 leaves
    // three quarters.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    // The source isn't multiplied by alpha here because its colours are already premultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// `width` and `height` define the coordinate space of the vertices, not necessarily the viewport:
// the backdrop passes the full target size while drawing into a smaller picture. The caller has
// bound the framebuffer and set the viewport.
void GlDrawQueue::drawBatch(const Batch& batch, int width, int height) {
  const DrawSetup& setup = batch.setup;
  const Output output = setup.toMask                       ? Output::Alpha
                        : setup.blend == Blend::Saturation ? Output::Saturation
                                                           : Output::Blend;
  GlProgram& program = resources_.program({setup.coverage, setup.paint.kind, output});
  glUseProgram(program.id());
  glUniform2f(program.uniform("uTargetSize"), static_cast<float>(width), static_cast<float>(height));
  const PaintSetup& paint = setup.paint;
  if (paint.kind != PaintKind::Solid && paint.kind != PaintKind::Shaded) {
    glUniform3fv(program.uniform("uPaintX"), 1, paint.x.data());
    glUniform3fv(program.uniform("uPaintY"), 1, paint.y.data());
  }
  if (paint.kind == PaintKind::Image) {
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, paint.image);
    glBindSampler(3, resources_.sampler(paint.smooth));
  } else if (paint.kind != PaintKind::Solid && paint.kind != PaintKind::Shaded) {
    glUniform4fv(program.uniform("uGradient"), 1, paint.gradient.data());
    glUniform1f(program.uniform("uRampRow"), paint.rampRow);
    glActiveTexture(GL_TEXTURE2);
    // A ring stack names its profile texture in `ramp`; zero stands for the shared gradient ramps.
    glBindTexture(GL_TEXTURE_2D, paint.ramp != 0 ? paint.ramp : resources_.rampTexture());
  }
  if (setup.coverage == Coverage::Mask || setup.coverage == Coverage::MaskExact ||
      setup.coverage == Coverage::BlurredRing) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, setup.mask);
  }
  // Masks build up with source-over whatever the setup's blend, so two overlapping coverages of
  // 0.5 give 0.75.
  setBlend(setup.toMask ? Blend::SourceOver : setup.blend);
  if (output == Output::Saturation) {
    // The copy is limited to the part of the batch inside the target: bounds from -3 to 20 on a
    // width of 16 copy 0 to 16. A batch wholly outside is skipped, since its negative size would
    // be a GL error.
    const PixelBox b{std::max(0, batch.bounds.x0), std::max(0, batch.bounds.y0),
                     std::min(width, batch.bounds.x1), std::min(height, batch.bounds.y1)};
    if (b.empty()) return;
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, resources_.destinationCopy(width, height));
    // Reads the framebuffer now bound, so it holds the results of all earlier batches, and writes
    // to the same pixel positions in the copy.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, b.x0, b.y0, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  }
  drawIndexed(batch.first, batch.count);
}

// `source` is the atlas texture to read and must differ from the one bound for drawing, as
// sampling a texture while rendering to it is undefined. Blending is off, so each quad overwrites
// its region.
void GlDrawQueue::drawBlurs(const std::vector<int>& firsts, int source) {
  GlProgram& program = resources_.blurProgram();
  glUseProgram(program.id());
  const float size = GlResources::kShadowAtlasSize;
  glUniform2f(program.uniform("uTargetSize"), size, size);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, resources_.shadowTexture(source));
  glDisable(GL_BLEND);
  for (int first : firsts) drawIndexed(first, 6);
}

// Drawn at a quarter of the target's size with the target's own pixel coordinates: the viewport
// does the scaling.
void GlDrawQueue::drawBackdrop(int width, int height) {
  Batch& copy = targetBatches_.front();
  // Rounds up so that the last partial block still gets a pixel: a width of 1001 gives 251, and
  // 1000 gives 250.
  const int w = (width + kBackdropScale - 1) / kBackdropScale;
  const int h = (height + kBackdropScale - 1) / kBackdropScale;
  glBindFramebuffer(GL_FRAMEBUFFER, resources_.backdropFramebuffer(w, h));
  glViewport(0, 0, w, h);
  glClearColor(copy.clearColor[0], copy.clearColor[1], copy.clearColor[2], copy.clearColor[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  for (const Batch& batch : backdropBatches_) drawBatch(batch, width, height);
  copy.setup.paint.image = resources_.backdropTexture();
}

void GlDrawQueue::drawIndexed(int first, int count) {
  // With an index buffer bound, the pointer argument is a byte offset into it: first index 6 is
  // byte 24.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(GLuint)));
}

void GlDrawQueue::flush(GLuint framebuffer, int width, int height) {
  // Has to precede the uploads, because settling can still add vertices, indices and a profile
  // row.
  settleRings();
  if (empty()) return;
  // The queue is emptied even when the GPU refuses the work, so a failure is reported once.
  struct Reset {
    GlDrawQueue& queue;
    ~Reset() { queue.reset(); }
  } reset{*this};
  // The index buffer binding belongs to the vertex array object, so the array is bound before the
  // buffer.
  glBindVertexArray(resources_.vertexArray());
  glBindBuffer(GL_ARRAY_BUFFER, resources_.vertexBuffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, resources_.indexBuffer());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)),
               indices_.data(), GL_STREAM_DRAW);
  resources_.uploadEdges(texels_);
  resources_.uploadProfiles(profiles_);
  if (glGetError() == GL_OUT_OF_MEMORY)
    throw std::runtime_error("GL canvas: out of memory for a flush's geometry");
  // The edge table stays on unit 0 for the whole flush; batches and blurs use units 1 to 4 for
  // their own textures.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, resources_.edgeTexture());
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  if (!maskBatches_.empty()) {
    glClearColor(0, 0, 0, 0);
    const int size = GlResources::kShadowAtlasSize;
    glViewport(0, 0, size, size);
    glScissor(maskExtent_.x0, maskExtent_.y0, maskExtent_.x1 - maskExtent_.x0,
              maskExtent_.y1 - maskExtent_.y0);
    // glClear ignores the viewport but obeys the scissor, which limits both clears and both blurs
    // to the atlas area in use.
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, resources_.shadowFramebuffer(0));
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Batch& batch : maskBatches_) drawBatch(batch, size, size);
    glBindFramebuffer(GL_FRAMEBUFFER, resources_.shadowFramebuffer(1));
    glClear(GL_COLOR_BUFFER_BIT);
    // The horizontal pass goes from atlas 0 to 1 and the vertical one back from 1 to 0, so the
    // finished shadows end in atlas 0.
    drawBlurs(horizontalBlurs_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, resources_.shadowFramebuffer(0));
    drawBlurs(verticalBlurs_, 1);
    // Left on, the scissor would also cut the backdrop's and the target's clears and draws to the
    // atlas extent.
    glDisable(GL_SCISSOR_TEST);
  }
  // Must run before the target's batches, whose first one samples the texture this fills.
  if (!backdropBatches_.empty()) drawBackdrop(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  for (const Batch& batch : targetBatches_) {
    if (batch.clear) {
      glClearColor(batch.clearColor[0], batch.clearColor[1], batch.clearColor[2], batch.clearColor[3]);
      glClear(GL_COLOR_BUFFER_BIT);
    } else {
      drawBatch(batch, width, height);
    }
  }
  // A bound sampler overrides the filtering of whatever texture later sits on unit 3, so it is
  // taken off for other GL code.
  glBindSampler(3, 0);
}

// Leaves out the held rings because flush() has settled them already. Emptying the packer lets the
// next flush's masks reuse the whole atlas, which is sound only once this flush's shadows have
// been composited or given up.
void GlDrawQueue::reset() {
  vertices_.clear();
  indices_.clear();
  texels_.clear();
  profiles_.clear();
  targetBatches_.clear();
  maskBatches_.clear();
  backdropBatches_.clear();
  backdropOpen_ = false;
  horizontalBlurs_.clear();
  verticalBlurs_.clear();
  maskExtent_ = {};
  shadowPacker_.reset();
}

}  // namespace podem
