// The icon an X window carries (its _NET_WM_ICON), read apart from the tests
// themselves because Xlib's headers define names GoogleTest uses.
#pragma once

#include <vector>

struct SDL_Window;

namespace window_test {

// Width, height, then 0xAARRGGBB pixels, rows top first, as the window system
// has them; empty when the window has no icon or is not an X window.
std::vector<unsigned long> x11WindowIcon(SDL_Window* window);

}  // namespace window_test
