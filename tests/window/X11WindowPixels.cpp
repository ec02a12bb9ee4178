#include "X11WindowPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace window_test {

bool x11WindowPixel(SDL_Window* window, int x, int y, std::uint32_t& rgb) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // The Xlib SDL loaded for the display; the tests link none of their own.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return false;
  auto getImage = reinterpret_cast<decltype(&XGetImage)>(dlsym(xlib, "XGetImage"));
  auto sync = reinterpret_cast<decltype(&XSync)>(dlsym(xlib, "XSync"));
  bool ok = false;
  if (getImage && sync) {
    Display* d = info.info.x11.display;
    sync(d, False);
    if (XImage* image = getImage(d, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap)) {
      // XGetPixel and XDestroyImage are the image's own functions.
      rgb = static_cast<std::uint32_t>(image->f.get_pixel(image, 0, 0) & 0xffffff);
      image->f.destroy_image(image);
      ok = true;
    }
  }
  dlclose(xlib);
  return ok;
}

}  // namespace window_test
