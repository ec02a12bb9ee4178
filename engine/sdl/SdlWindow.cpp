#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/GlApi.h"
#include "engine/sdl/LeakSuppressions.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/WindowIcon.h"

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
  static const char* const kDriverParts[] = {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa",
                                             "libLLVM"};
  for (const char* part : kDriverParts)
    if (std::strstr(name, part)) {
      dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
      break;
    }
  return 0;
}

// Mesa's GL driver is one large library with LLVM behind it (all its *_dri.so
// are one file under many names, or since Mesa 24 small stubs of one
// libgallium), and loading it is a good part of opening the first window. A
// thread loads it ahead, with the flags Mesa uses, while SDL connects to the
// display and sets up its input; SDL's own load then finds it in place. The
// thread starts only after SDL's first subsystem is up, whose libraries SDL
// loads first (a load waits for the one in progress). Where the display is
// driven by another vendor the file is missing or goes again when the thread's
// references are dropped.
class DriverAhead {
 public:
  explicit DriverAhead(bool egl) {
    static bool tried = false;
    if (tried) return;
    tried = true;
    thread_ = std::thread([this, egl] { load(egl); });
  }
  ~DriverAhead() { finish(); }

  // Waits for the thread and drops its references: the GL library that took
  // the driver holds its own.
  void finish() {
    if (thread_.joinable()) thread_.join();
    for (auto it = handles_.rbegin(); it != handles_.rend(); ++it) dlclose(*it);
    handles_.clear();
  }

 private:
  // Mesa's folder of drivers: the first of LIBGL_DRIVERS_PATH, as Mesa reads
  // it, or "dri" beside Mesa's own GLX or EGL library.
  std::string driverFolder(bool egl) {
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH")) {
      const std::string all(path);
      return all.substr(0, all.find(':'));
    }
    void* vendor = dlopen(egl ? "libEGL_mesa.so.0" : "libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!vendor) return "";
    handles_.push_back(vendor);
    struct link_map* map = nullptr;
    if (dlinfo(vendor, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return "";
    const std::string file(map->l_name);
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash) + "/dri";
  }

  void load(bool egl) {
    const std::string folder = driverFolder(egl);
    if (folder.empty()) return;
    if (void* driver = dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL))
      handles_.push_back(driver);
  }

  std::thread thread_;
  std::vector<void*> handles_;
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return windowLeakSuppressions(); }
#endif

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
  // The events first: SDL loads its D-Bus library with the first subsystem.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = std::string("no events: ") + SDL_GetError();
    return nullptr;
  }
  // On X11 the context comes through EGL, which opens it in a good deal less
  // time than GLX (which first makes a context of its own to learn what the
  // driver offers); GLX, as before, where EGL gives no window. SDL reads the
  // choice when its video starts. A player's SDL_VIDEO_X11_FORCE_EGL decides.
#ifdef SDL_HINT_VIDEO_X11_FORCE_EGL
  static const bool kEglFirst[] = {true, false};
#else
  static const bool kEglFirst[] = {false};
#endif
  DriverAhead driver(kEglFirst[0]);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  std::unique_ptr<SdlWindow> w;
  for (bool egl : kEglFirst) {
#ifdef SDL_HINT_VIDEO_X11_FORCE_EGL
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, egl ? "1" : "0");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no video: ") + SDL_GetError();
      break;
    }
    // Desktop GL 2.1; with GLX, as before, else ES 2.0.
    for (bool es : {false, true}) {
      if (es && egl) continue;
      askForContext(es);
      SDL_Window* window =
          SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           options.width, options.height, flags);
      if (!window) continue;
      if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        // The window owns the video and the events from here on.
        w.reset(new SdlWindow());
        w->window_ = window;
        w->context_ = context;
        break;
      }
      SDL_DestroyWindow(window);
    }
    if (w) break;
    error = std::string("no OpenGL 2.1 or ES 2.0 window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  driver.finish();
  if (!w) {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return nullptr;
  }
  if (!options.icon.empty()) {
    std::string why;
    w->hasIcon_ = setWindowIcon(w->window_, options.icon, why);
    if (!w->hasIcon_) log("SdlWindow: the window has no icon: %s", why.c_str());
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  dl_iterate_phdr(pinDriver, nullptr);
  if (options.firstColour) {
    // Shown at once: this swap waits for no screen refresh.
    SDL_GL_SetSwapInterval(0);
    int pw = options.width, ph = options.height;
    w->drawableSize(pw, ph);
    const Color4B c = *options.firstColour;
    glViewport(0, 0, pw, ph);
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    w->swap();
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (const GLubyte* v = glGetString(GL_VERSION)) w->glVersion_ = reinterpret_cast<const char*>(v);
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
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
  const ImageLibrary* image = ImageLibrary::get();
  const bool written = image && image->savePng(surface, temp.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    error = std::string("cannot write ") + temp + ": " + (image ? SDL_GetError() : "no SDL_image");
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
