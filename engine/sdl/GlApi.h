// GlApi: the OpenGL entry points the backend uses. Shaders and buffers only
// (the calls OpenGL ES 2.0 also has), on a GL 2.1 context; the prototypes come
// straight from the system's GL library.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
