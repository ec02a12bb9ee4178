// GlProgram: one linked vertex + fragment shader pair with the backend's fixed
// attribute slots. Needs a current GL context for its whole life.
#pragma once

#include <string>

#include "engine/sdl/GlApi.h"

namespace engine {

class GlProgram {
 public:
  // Attribute slots shared by every program of the backend.
  enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false (with the compiler's message logged) on failure.
  bool build(const char* vertexSource, const char* fragmentSource);
  bool isValid() const { return program_ != 0; }
  void use() const;
  // -1 when the program has no such uniform (the compiler may drop unused ones).
  GLint uniform(const char* name) const;

 private:
  static GLuint compile(GLenum type, const char* source);

  GLuint program_ = 0;
};

}  // namespace engine
