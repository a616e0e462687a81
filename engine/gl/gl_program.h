// GlProgram: one linked OpenGL ES 3.0 shader program with its uniform locations looked up by
// name. Construction throws std::runtime_error, naming the owner and giving the driver's log, when
// a shader does not compile or the program does not link, so a caller can fall back to another
// backend. Used by GlCanvas's programs and by GlPresenter.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace podem {

class GlProgram {
 public:
  // `owner` starts the error messages, e.g. "GL canvas".
  GlProgram(const std::string& owner, const std::string& vertexSource, const std::string& fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return program_; }
  // -1 for a uniform the program does not use.
  GLint uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace podem
