#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>

#include "engine/sdl/GlApi.h"
#include "engine/sdl/LeakSuppressions.h"

namespace engine {

namespace {

void askForContext(bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// The GL driver would be unloaded with the last context and loaded again for
// the next window; keeping it loaded makes reopening cheap (tests open many
// windows) and keeps its own allocations, made once per process, attributable
// to it when the leak checker looks at the process's end.
int pinDriver(struct dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (!name || !*name) return 0;
  static const char* const kDriverParts[] = {"_dri.so", "libgallium", "libGLX_mesa", "libLLVM"};
  for (const char* part : kDriverParts)
    if (std::strstr(name, part)) {
      dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
      break;
    }
  return 0;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return windowLeakSuppressions(); }
#endif

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  for (bool es : {false, true}) {
    askForContext(es);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) break;
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->window_) {
    error = std::string("no OpenGL 2.1 or ES 2.0 window: ") + SDL_GetError();
    return nullptr;  // the destructor stops the video again
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  dl_iterate_phdr(pinDriver, nullptr);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (const GLubyte* v = glGetString(GL_VERSION)) w->glVersion_ = reinterpret_cast<const char*>(v);
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

bool SdlWindow::savePng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                        int height, std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba.data()), width, height, 32,
                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const std::string temp = path + ".tmp";
  const bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    error = std::string("cannot write ") + temp + ": " + IMG_GetError();
    std::remove(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path;
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
