// GlPassHost: the ShaderPassHost of the GL canvas, running the renderer's shader passes in the
// OpenGL ES 3.0 context its GlSurfaces live in. Targets and inputs are GlSurfaces of the same
// canvas family: an input is read straight from its texture once its queued drawing has landed
// (nothing goes through the CPU), and a target's framebuffer is drawn into after everything that
// still reads its old pixels has been drawn. Made by whoever makes the GL canvas (the desktop
// host, the tools, the tests) and handed to the Renderer.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "engine/shader_pass_host.h"

namespace podem {

class GlSurface;

class GlPassHost final : public ShaderPassHost {
 public:
  // Needs the current OpenGL ES 3.0 context that `family`'s canvas draws in; every surface the
  // host accepts shares `family`'s resources.
  explicit GlPassHost(GlSurface& family);
  ~GlPassHost() override;
  GlPassHost(const GlPassHost&) = delete;
  GlPassHost& operator=(const GlPassHost&) = delete;

  std::unique_ptr<ShaderProgram> compile(std::string_view fragmentSource, ShaderGeometry geometry,
                                         std::string& error) override;
  bool prepare(Surface& input, std::string& error) override;
  bool run(ShaderProgram& program, Surface& target, const ShaderDraw& draw, std::string& error) override;
  void finish() override;
  std::string rendererName() override;

 private:
  // The surface as one of this family's, or nullptr (with the reason in `error`).
  GlSurface* member(Surface& surface, std::string& error) const;
  void bindGeometry(ShaderGeometry geometry, const ShaderDraw& draw);

  const void* family_;  // the shared resources every accepted surface has
  GLuint vertexArrays_[2] = {0, 0};
  GLuint buffers_[2] = {0, 0};
};

}  // namespace podem
