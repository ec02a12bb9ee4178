/*
 * Builds a vertex and a fragment shader into one GL program and owns it until the next build or
 * destruction. A failed build leaves the object with program 0, so isValid is false and uniform
 * answers -1.
 */
#include "engine/sdl/GlProgram.h"

#include <vector>

#include "engine/Log.h"

namespace engine {

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

GLuint GlProgram::compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The reported length includes the closing zero. An empty log may report 0, so one zero byte
    // is kept and the text stays a terminated string.
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log("GlProgram: the %s shader does not compile: %s",
        type == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource) {
  // The old program goes first, so a failed rebuild doesn't leave the previous one in use.
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  // Both shaders are compiled before either result is tested, so one run logs the errors of both.
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Attribute slots take effect at link time, so these bindings must come before glLinkProgram.
  glBindAttribLocation(p, kPosition, "a_position");
  glBindAttribLocation(p, kTexCoord, "a_texCoord");
  glBindAttribLocation(p, kColor, "a_color");
  glLinkProgram(p);
  // The program keeps what it needs; the shader objects can go now.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log("GlProgram: the shaders do not link: %s", text.data());
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void GlProgram::use() const { glUseProgram(program_); }

GLint GlProgram::uniform(const char* name) const {
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace engine
