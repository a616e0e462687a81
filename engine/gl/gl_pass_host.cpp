/*
 * Compiles fragment shaders into programs and draws them into the surfaces of one canvas family,
 * handing a std::runtime_error back as text in `error`. compile joins the fragment shader to one
 * of two vertex shaders and remembers the geometry, from which run later picks the matching vertex
 * array and vertex count. run checks the program and the surfaces first, lets queued canvas
 * drawing land, and then sets the GL state its own draw needs. The context must be current from
 * construction to destruction.
 */
#include "engine/gl/gl_pass_host.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/gl/gl_canvas.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/gl_surface.h"

namespace podem {
namespace {

// The pixels whose centres the first `vertices` of six floats each (x, y first) can cover.
PixelBox boxOf(const std::vector<float>& triangles, int vertices) {
  // The bounds start inverted, so with no vertices x0 stays above x1 and the test below returns
  // the default box.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int i = 0; i < vertices; ++i) {
    const float x = triangles[6 * i], y = triangles[6 * i + 1];
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  if (!(x0 <= x1 && y0 <= y1)) return {};
  // Clamped well inside int's range; the surface clips the box to itself.
  const auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  // An x range of 2.3 to 5.6 gives 2 and 7: floor and ceil round outwards, and the added 1 goes
  // one past the last pixel.
  return {at(std::floor(x0)), at(std::floor(y0)), at(std::ceil(x1)) + 1, at(std::ceil(y1)) + 1};
}

// Shader passes sample from units past those the canvas's programs use.
constexpr GLuint kFirstInputUnit = 5;

// Target pixels, row 0 at the top of the picture (the first row of the texture), as the canvas draws.
constexpr const char* kFullSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

// On a 200 x 100 target the pixel position (50, 25) becomes (-0.5, -0.5) in clip space. y is not
// flipped, which keeps row 0 first in the texture.
constexpr const char* kTrianglesVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColour;
uniform vec2 uTargetSize;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// run recognises this host's kind of program by this type. Destroying one needs the context,
// because GlProgram deletes its GL handle.
class GlPassProgram final : public ShaderProgram {
 public:
  GlPassProgram(std::unique_ptr<GlProgram> program, ShaderGeometry geometry)
      : program_(std::move(program)), geometry_(geometry) {}
  GlProgram& program() { return *program_; }
  ShaderGeometry geometry() const { return geometry_; }

 private:
  std::unique_ptr<GlProgram> program_;
  ShaderGeometry geometry_;
};

// The count is in array elements: 6 values of 2 components make 3 vec2s, and a leftover value is
// dropped. glUniform writes to the program in use, so run calls glUseProgram first.
void setUniform(GlProgram& program, const ShaderUniform& uniform) {
  const GLint location = program.uniform(uniform.name.c_str());
  if (location < 0 || uniform.components < 1 || uniform.components > 4) return;
  const auto count = static_cast<GLsizei>(uniform.values.size() / uniform.components);
  if (count == 0) return;
  const float* data = uniform.values.data();
  switch (uniform.components) {
    case 1:
      glUniform1fv(location, count, data);
      break;
    case 2:
      glUniform2fv(location, count, data);
      break;
    case 3:
      glUniform3fv(location, count, data);
      break;
    default:
      glUniform4fv(location, count, data);
      break;
  }
}

}  // namespace

// An attribute pointer captures the buffer bound when it is set, so each buffer is bound before
// its pointers. family_ is kept only to compare identities and owns nothing.
GlPassHost::GlPassHost(GlSurface& family) : family_(family.resources().get()) {
  glGenVertexArrays(2, vertexArrays_);
  glGenBuffers(2, buffers_);
  // One triangle covers the whole -1..1 square: its long edge lies on x + y = 2, which passes
  // through the corner (1, 1).
  const float corners[] = {-1, -1, 3, -1, -1, 3};
  glBindVertexArray(vertexArrays_[0]);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(vertexArrays_[1]);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
  constexpr GLsizei kStride = 6 * sizeof(float);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

GlPassHost::~GlPassHost() {
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(2, vertexArrays_);
}

// Only the triangle vertex shader writes vColour, so a fragment shader that reads it with the
// full-surface geometry fails to link and yields nullptr.
std::unique_ptr<ShaderProgram> GlPassHost::compile(std::string_view fragmentSource, ShaderGeometry geometry,
                                                   std::string& error) {
  try {
    const char* vertex = geometry == ShaderGeometry::FullSurface ? kFullSurfaceVertex : kTrianglesVertex;
    auto program = std::make_unique<GlProgram>("shader pass", vertex, std::string(fragmentSource));
    return std::make_unique<GlPassProgram>(std::move(program), geometry);
  } catch (const std::runtime_error& failure) {
    error = failure.what();
    return nullptr;
  }
}

// A GlSurface of another family passes the cast, so the resources pointer is compared as well.
GlSurface* GlPassHost::member(Surface& surface, std::string& error) const {
  auto* gl = dynamic_cast<GlSurface*>(&surface);
  if (gl == nullptr || gl->resources().get() != family_) {
    error = "shader pass: the surface is not one of the GL canvas's";
    return nullptr;
  }
  return gl;
}

bool GlPassHost::prepare(Surface& input, std::string& error) {
  GlSurface* surface = member(input, error);
  if (surface == nullptr) return false;
  try {
    surface->finish();
  } catch (const std::runtime_error& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

void GlPassHost::bindGeometry(ShaderGeometry geometry, const ShaderDraw& draw) {
  if (geometry == ShaderGeometry::FullSurface) {
    glBindVertexArray(vertexArrays_[0]);
    return;
  }
  glBindVertexArray(vertexArrays_[1]);
  // A vertex array does not restore the GL_ARRAY_BUFFER binding, so the buffer is bound again for
  // the upload to reach it.
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.triangles.size() * sizeof(float)),
               draw.triangles.data(), GL_STREAM_DRAW);
}

bool GlPassHost::run(ShaderProgram& program, Surface& target, const ShaderDraw& draw, std::string& error) {
  auto* pass = dynamic_cast<GlPassProgram*>(&program);
  GlSurface* out = member(target, error);
  if (pass == nullptr || out == nullptr) {
    if (pass == nullptr) error = "shader pass: the program is not one of this host's";
    return false;
  }
  std::vector<GlSurface*> inputs;
  for (const ShaderInput& input : draw.inputs) {
    GlSurface* surface = input.surface ? member(*input.surface, error) : nullptr;
    // GL leaves the result undefined when a texture is sampled while attached to the framebuffer
    // being drawn.
    if (surface == nullptr || surface == out) {
      if (surface == out) error = "shader pass: a surface cannot be read while it is drawn";
      return false;
    }
    inputs.push_back(surface);
  }
  // Errors left by earlier GL calls are drained, so the check at the end does not blame them on
  // this pass.
  while (glGetError() != GL_NO_ERROR) {
  }
  try {
    // Queued drawing can change the framebuffer, program and textures, so it has to land before
    // the state below is set.
    for (GlSurface* input : inputs) input->finish();
    out->glCanvas().retire();  // whatever still reads the old picture draws first
  } catch (const std::runtime_error& failure) {
    error = failure.what();
    return false;
  }
  const int width = std::max(1, out->width());
  const int height = std::max(1, out->height());
  glBindFramebuffer(GL_FRAMEBUFFER, out->framebuffer());
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  if (draw.clear) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (draw.blend == ShaderBlend::Add) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glDisable(GL_BLEND);
  }
  GlProgram& gl = pass->program();
  glUseProgram(gl.id());
  // The full-surface vertex shader has no uTargetSize, but a fragment shader that uses one gets
  // the value too.
  if (gl.uniform("uTargetSize") >= 0)
    glUniform2f(gl.uniform("uTargetSize"), static_cast<float>(width), static_cast<float>(height));
  for (const ShaderUniform& uniform : draw.uniforms) setUniform(gl, uniform);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const GLuint unit = kFirstInputUnit + static_cast<GLuint>(i);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, inputs[i]->texture());
    glBindSampler(unit, 0);
    const GLint location = gl.uniform(draw.inputs[i].name.c_str());
    if (location >= 0) glUniform1i(location, static_cast<GLint>(unit));
  }
  bindGeometry(pass->geometry(), draw);
  // A vertex is six floats and only whole triangles are drawn: 45 floats hold 7 vertices, cut to
  // 6.
  const auto vertices = pass->geometry() == ShaderGeometry::FullSurface
                            ? 3
                            : static_cast<GLsizei>(draw.triangles.size() / 6 / 3 * 3);
  if (vertices > 0) glDrawArrays(GL_TRIANGLES, 0, vertices);
  // After a clear nothing outside the triangles is drawn, so their box bounds the content. Without
  // a clear, older pixels may lie beyond it.
  if (draw.clear && pass->geometry() == ShaderGeometry::ColouredTriangles)
    out->setContent(boxOf(draw.triangles, vertices));
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  // The code is printed in decimal: GL_INVALID_OPERATION (0x0502) reads as 1282.
  if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
    error = "shader pass: the GPU refused the draw (error " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

void GlPassHost::finish() {
  glFinish();
}

std::string GlPassHost::rendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr && *name != '\0' ? name : "unknown";
}

}  // namespace podem
