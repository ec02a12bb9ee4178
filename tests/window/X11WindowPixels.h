// What an X window shows, read back from the X server (XGetImage) apart from
// the tests themselves because Xlib's headers define names GoogleTest uses.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace window_test {

// The window's pixel at (x, y) in window coordinates as 0xRRGGBB; false when
// it cannot be read (not an X window, no Xlib).
bool x11WindowPixel(SDL_Window* window, int x, int y, std::uint32_t& rgb);

}  // namespace window_test
