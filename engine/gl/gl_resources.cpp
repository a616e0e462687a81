/*
 * Holds the GL objects that the canvases of one family share: programs, lookup textures, the
 * shadow atlas and scratch textures. Some are made in the constructor, others on first use or when
 * a larger size is asked for. Because canvases queue their drawing, contents that queued work may
 * still read are replaced only after a flush: rampRow flushes every canvas before reusing rows,
 * and claimShadowAtlas flushes the previous user. Canvases are held as plain pointers, so each
 * must detach before it is destroyed.
 */
#include "engine/gl/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/gl/blurred_disc.h"
#include "engine/gl/gl_canvas.h"

namespace podem {
namespace {

// Orders stop lists for the ramps_ lookup, so gradients with equal stops share one row whatever
// else differs between them.
bool stopsBefore(const std::vector<GradientStop>& l, const std::vector<GradientStop>& r) {
  return std::lexicographical_compare(
      l.begin(), l.end(), r.begin(), r.end(), [](const GradientStop& a, const GradientStop& b) {
        return std::tie(a.offset, a.color.r, a.color.g, a.color.b, a.color.a) <
               std::tie(b.offset, b.color.r, b.color.g, b.color.b, b.color.a);
      });
}

// The unit numbers are stored in the program, so once per program is enough. It leaves that
// program in use, so a caller that was drawing with another must select its own again.
void bindSamplerUnits(GlProgram& program) {
  glUseProgram(program.id());
  const std::pair<const char*, int> units[] = {{"uEdges", 0}, {"uMask", 1},  {"uSource", 1},
                                               {"uRamp", 2},  {"uImage", 3}, {"uDestination", 4}};
  for (const auto& [name, unit] : units)
    if (program.uniform(name) >= 0) glUniform1i(program.uniform(name), unit);
}

}  // namespace

// The storage is immutable, so growing means making a new texture. Because the earlier binding is
// restored, a caller has to bind the result itself before uploading to it.
GLuint GlResources::makeTexture(GLenum format, int width, int height, GLenum filter) {
  while (glGetError() != GL_NO_ERROR) {
  }
  // Textures are made while a flush draws (the backdrop, the saturation copy): the texture bound
  // where the flush left it (the edges on unit 0) stays bound.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The error is read before the binding is restored, so it tells of the allocation alone; on
  // failure the name is deleted before the throw.
  const bool failed = glGetError() != GL_NO_ERROR;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  if (failed) {
    glDeleteTextures(1, &texture);
    throw std::runtime_error("GL canvas: cannot allocate a " + std::to_string(width) + "x" +
                             std::to_string(height) + " texture");
  }
  return texture;
}

GlResources::GlResources() : ramps_(stopsBefore) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr || std::string(version).find("OpenGL ES 3") == std::string::npos)
    throw std::runtime_error("GL canvas: no current OpenGL ES 3 context");
  while (glGetError() != GL_NO_ERROR) {
  }
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array records the index buffer and the attribute pointers, so it must be bound
  // before they are set.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Position, coverage parameters, colour, and the arc's angles (GlDrawQueue's vertex layout).
  constexpr GLsizei kStride = 56;
  // The 56 bytes are 2 + 4 + 4 + 4 floats, which puts the attributes at bytes 0, 8, 24 and 40.
  // Locations 0 to 3 match the names GlProgram binds before linking.
  for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(8));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(24));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(40));
  rampTexture_ = makeTexture(GL_RGBA8, kRampWidth, kRampRows, GL_NEAREST);
  profileTexture_ = makeTexture(GL_RGBA8, kRampWidth, kProfileRows, GL_LINEAR);
  // Two masks of equal size, each with its own framebuffer. The second framebuffer is still bound
  // after the loop, so later drawing must bind its own target.
  for (int i = 0; i < 2; ++i) {
    shadowTextures_[i] = makeTexture(GL_R8, kShadowAtlasSize, kShadowAtlasSize, GL_LINEAR);
    glGenFramebuffers(1, &shadowFramebuffers_[i]);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffers_[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shadowTextures_[i], 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("GL canvas: the shadow mask framebuffer is incomplete");
  }
  // A sampler object overrides the filter of the texture on its unit, so one texture can be read
  // smoothly or exactly without changing it.
  glGenSamplers(1, &linearSampler_);
  glGenSamplers(1, &nearestSampler_);
  for (GLuint s : {linearSampler_, nearestSampler_}) {
    const GLint filter = s == linearSampler_ ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // The two programs every frame uses are built now, so a driver that cannot build them fails here.
  program({Coverage::Box, PaintKind::Solid, Output::Blend});
  program({Coverage::Edges, PaintKind::Solid, Output::Blend});
}

// GL ignores the name 0, so objects that were never made need no check. The programs delete
// themselves after this body, so the context must stay current until then.
GlResources::~GlResources() {
  glDeleteSamplers(1, &linearSampler_);
  glDeleteSamplers(1, &nearestSampler_);
  glDeleteTextures(1, &destinationCopy_);
  glDeleteFramebuffers(1, &backdropFramebuffer_);
  glDeleteTextures(1, &backdropTexture_);
  glDeleteFramebuffers(2, shadowFramebuffers_.data());
  glDeleteTextures(2, shadowTextures_.data());
  glDeleteTextures(1, &rampTexture_);
  glDeleteTextures(1, &profileTexture_);
  glDeleteTextures(1, &blurredDiscTexture_);
  glDeleteTextures(1, &edgeTexture_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// If building throws, the slot stays empty and the next call tries again. A first use also changes
// the program in use, through bindSamplerUnits.
GlProgram& GlResources::program(const ProgramKey& key) {
  auto& slot = programs_[key.index()];
  if (!slot) {
    slot = std::make_unique<GlProgram>("GL canvas", CanvasShaders::vertex(key), CanvasShaders::fragment(key));
    bindSamplerUnits(*slot);
  }
  return *slot;
}

GlProgram& GlResources::blurProgram() {
  if (!blur_) {
    blur_ =
        std::make_unique<GlProgram>("GL canvas", CanvasShaders::blurVertex(), CanvasShaders::blurFragment());
    bindSamplerUnits(*blur_);
  }
  return *blur_;
}

// Packs the texels into rows of kWidth, replacing the previous flush's from row 0. If the width
// were 1024, 2500 texels would need 3 rows: 2 full ones and a rest of 452.
void GlResources::uploadEdges(const std::vector<CoverageBands::Texel>& texels) {
  if (texels.empty()) return;
  constexpr int kWidth = CanvasShaders::kEdgeTextureWidth;
  const int rows = static_cast<int>((texels.size() + kWidth - 1) / kWidth);
  if (rows > maxTextureSize_) throw std::runtime_error("GL canvas: too many edges in one flush");
  glActiveTexture(GL_TEXTURE0);
  if (rows > edgeRows_) {
    glDeleteTextures(1, &edgeTexture_);
    // Doubling keeps reallocations rare: needing 11 rows with 10 in hand gives 20. The texture's
    // height is capped at the GL limit, which still holds `rows` after the check above.
    edgeRows_ = std::max(rows, edgeRows_ * 2);
    edgeTexture_ = makeTexture(GL_RGBA32F, kWidth, std::min(edgeRows_, maxTextureSize_), GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, edgeTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const int full = static_cast<int>(texels.size()) / kWidth;
  if (full > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, full, GL_RGBA, GL_FLOAT, texels.data());
  // The last, partly filled row goes up separately, since a full-width upload would read past the
  // end of the vector.
  const int rest = static_cast<int>(texels.size()) % kWidth;
  if (rest > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, full, rest, 1, GL_RGBA, GL_FLOAT, texels.data() + full * kWidth);
}

// The table is computed and uploaded on the first call only. Later calls neither select unit 1 nor
// bind the texture, so callers cannot count on that.
GLuint GlResources::blurredDiscTexture() {
  if (blurredDiscTexture_ == 0) {
    const std::vector<float> table = BlurredDisc::table();
    blurredDiscTexture_ = makeTexture(GL_R16F, BlurredDisc::kColumns, BlurredDisc::kRows, GL_LINEAR);
    glActiveTexture(GL_TEXTURE1);  // where it is sampled
    glBindTexture(GL_TEXTURE_2D, blurredDiscTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, BlurredDisc::kColumns, BlurredDisc::kRows, GL_RED, GL_FLOAT,
                    table.data());
  }
  return blurredDiscTexture_;
}

// Writes whole rows from row 0, over the earlier profiles. There may be at most kProfileRows of
// them, as GL rejects an upload beyond the texture.
void GlResources::uploadProfiles(const std::vector<std::uint8_t>& bytes) {
  const auto rows = static_cast<GLsizei>(bytes.size() / (kRampWidth * 4));
  if (rows == 0) return;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, profileTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRampWidth, rows, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
}

// Returns the texture coordinate of the gradient's row, drawing the row first if its stops are
// new. The value holds until a later call finds the table full and starts it over.
float GlResources::rampRow(const Gradient& gradient) {
  auto found = ramps_.find(gradient.stops());
  if (found == ramps_.end()) {
    if (static_cast<int>(ramps_.size()) == kRampRows) {
      // Queued drawing still refers to the old rows, so it has to be drawn before they are
      // overwritten.
      flushAll();
      ramps_.clear();
    }
    // Rows are handed out in order and dropped all together, so the map's size is the next free
    // row.
    const int row = static_cast<int>(ramps_.size());
    std::vector<std::uint8_t> pixels(kRampWidth * 4);
    for (int i = 0; i < kRampWidth; ++i) {
      // Dividing by kRampWidth - 1 puts offsets 0 and 1 exactly on the first and last texels.
      const CssColor c = gradient.colorAt(static_cast<double>(i) / (kRampWidth - 1));
      const auto byte = [](double v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
      };
      // Colours are stored premultiplied: red 1 at alpha 0.5 gives 127.5, rounded to 128.
      pixels[i * 4] = byte(c.r * c.a);
      pixels[i * 4 + 1] = byte(c.g * c.a);
      pixels[i * 4 + 2] = byte(c.b * c.a);
      pixels[i * 4 + 3] = byte(c.a);
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, rampTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, kRampWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    found = ramps_.emplace(gradient.stops(), row).first;
  }
  // The half aims at the row's centre: row 3 gives 3.5 / kRampRows.
  return (static_cast<float>(found->second) + 0.5f) / kRampRows;
}

// Each side only grows: 800 x 600 followed by 600 x 900 makes 800 x 900. The texture may thus be
// larger than asked for, and growing discards its contents.
GLuint GlResources::destinationCopy(int width, int height) {
  if (width > destinationWidth_ || height > destinationHeight_) {
    glDeleteTextures(1, &destinationCopy_);
    destinationWidth_ = std::max(width, destinationWidth_);
    destinationHeight_ = std::max(height, destinationHeight_);
    destinationCopy_ = makeTexture(GL_RGBA8, destinationWidth_, destinationHeight_, GL_NEAREST);
  }
  return destinationCopy_;
}

// Unlike destinationCopy, this matches the size exactly. The framebuffer is left bound only when
// the texture is remade, so the caller must bind it either way.
GLuint GlResources::backdropFramebuffer(int width, int height) {
  if (width != backdropWidth_ || height != backdropHeight_) {
    glDeleteTextures(1, &backdropTexture_);
    // Name and size are reset before the allocation, so if it throws, no deleted name is kept and
    // the next call starts afresh.
    backdropTexture_ = 0;
    backdropWidth_ = backdropHeight_ = 0;
    backdropTexture_ = makeTexture(GL_RGBA8, width, height, GL_LINEAR);
    backdropWidth_ = width;
    backdropHeight_ = height;
    if (backdropFramebuffer_ == 0) glGenFramebuffers(1, &backdropFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, backdropFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backdropTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("GL canvas: the backdrop framebuffer is incomplete");
  }
  return backdropFramebuffer_;
}

void GlResources::attach(GlCanvas* canvas) {
  canvases_.push_back(canvas);
}

// The canvas leaves the list first, so forget reaches only the others. Giving up the atlas keeps a
// later claim from flushing a canvas that is gone.
void GlResources::detach(GlCanvas* canvas) {
  std::erase(canvases_, canvas);
  for (GlCanvas* other : canvases_) other->forget(canvas);
  releaseShadowAtlas(canvas);
}

// The previous user's queued drawing may still read its masks, so it is flushed before the new
// user can overwrite them. Claiming again as the same canvas flushes nothing.
void GlResources::claimShadowAtlas(GlCanvas* canvas) {
  if (shadowUser_ != nullptr && shadowUser_ != canvas) shadowUser_->flush();
  shadowUser_ = canvas;
}

void GlResources::releaseShadowAtlas(GlCanvas* canvas) {
  if (shadowUser_ == canvas) shadowUser_ = nullptr;
}

// Walks the list itself, so a flush must not attach or detach a canvas.
void GlResources::flushAll() {
  for (GlCanvas* canvas : canvases_) canvas->flush();
}

}  // namespace podem
