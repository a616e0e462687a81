/*
 * Compiles two shaders, links them and caches uniform locations, deleting the GL objects made so
 * far when a compile or link fails.
 */
#include "engine/gl/gl_program.h"

#include <stdexcept>

namespace podem {
namespace {

// The caller owns the returned shader. The log is read before the failed shader is deleted, as it
// goes with it.
GLuint compile(const std::string& owner, GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  if (shader == 0) throw std::runtime_error(owner + ": cannot create a shader");
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  throw std::runtime_error(owner + ": a shader does not compile: " + log);
}

}  // namespace

GlProgram::GlProgram(const std::string& owner, const std::string& vertexSource,
                     const std::string& fragmentSource) {
  const GLuint vertex = compile(owner, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = compile(owner, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // These bindings take effect only at linking. Names a shader lacks are ignored, and a
  // layout(location) in its source takes precedence.
  glBindAttribLocation(program_, 0, "aPos");
  glBindAttribLocation(program_, 1, "aCov");
  glBindAttribLocation(program_, 2, "aColor");
  glBindAttribLocation(program_, 3, "aExtra");
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  char log[1024] = {};
  glGetProgramInfoLog(program_, sizeof log, nullptr, log);
  // The destructor does not run when a constructor throws, so the program is deleted here.
  glDeleteProgram(program_);
  throw std::runtime_error(owner + ": a program does not link: " + log);
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

// Locations are fixed once linked, so each name is asked for once; -1 is cached too.
GLint GlProgram::uniform(const char* name) {
  const auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace podem
