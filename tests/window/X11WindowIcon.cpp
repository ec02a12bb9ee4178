/*
 * Asks SDL for the X display and window behind an SDL_Window, then reads the icon property through
 * Xlib functions looked up at run time, giving an empty vector whenever a step fails.
 */
#include "X11WindowIcon.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace window_test {

std::vector<unsigned long> x11WindowIcon(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL compares this version with its own before filling info, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  // The Xlib SDL loaded for the display; the tests link none of their own.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return {};
  auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(xlib, "XInternAtom"));
  auto getProperty =
      reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(xlib, "XGetWindowProperty"));
  auto xfree = reinterpret_cast<decltype(&XFree)>(dlsym(xlib, "XFree"));
  std::vector<unsigned long> icon;
  if (internAtom && getProperty && xfree) {
    Display* d = info.info.x11.display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 1048576 items arrive in one call; a 64 x 64 icon
    // needs 2 + 4096 = 4098.
    if (getProperty(d, info.info.x11.window, internAtom(d, "_NET_WM_ICON", False), 0, 1 << 20,
                    False, XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        data) {
      // Xlib hands 32-bit items over as longs.
      if (format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        icon.assign(items, items + count);
      }
      xfree(data);
    }
  }
  dlclose(xlib);
  return icon;
}

}  // namespace window_test
