/*
 * Loads a small picture from a headed file of raw pixels and gives it to SDL as a window's icon.
 * The reader checks the whole file before converting pixels, and the setter touches the window
 * only once that succeeds. Either failure leaves its reason in the caller's string.
 */
#include "engine/sdl/WindowIcon.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Far more than any window manager shows; a larger header is a damaged file.
constexpr std::uint32_t kMaxSide = 1024;

// Built byte by byte, so the host's byte order does not matter: 0, 1, 0, 0 gives 256.
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The premultiplied pixels of path + ".pma", turned back to straight alpha.
bool readIcon(const std::string& path, std::vector<unsigned char>& rgba, int& width, int& height,
              std::string& why) {
  const std::string fast = path + ".pma";
  std::FILE* f = std::fopen(fast.c_str(), "rb");
  if (!f) {
    why = "cannot open " + fast;
    return false;
  }
  unsigned char header[12];
  bool ok = std::fread(header, 1, sizeof header, f) == sizeof header &&
            std::memcmp(header, "TWPM", 4) == 0;
  // A bad header leaves both sides 0, which the range check below refuses.
  const std::uint32_t w = ok ? le32(header + 4) : 0, h = ok ? le32(header + 8) : 0;
  ok = ok && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
  if (ok) {
    rgba.resize(static_cast<size_t>(w) * h * 4);
    // The read for EOF refuses files with bytes left over after the last pixel.
    ok = std::fread(rgba.data(), 1, rgba.size(), f) == rgba.size() && std::fgetc(f) == EOF;
  }
  std::fclose(f);
  if (!ok) {
    why = fast + " is not a whole premultiplied picture";
    return false;
  }
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (size_t c = 0; c < 3; ++c) {
      // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. Colour above its
      // alpha would pass 255, hence the clamp.
      const unsigned v = a == 0 ? 0 : (rgba[i + c] * 255u + a / 2) / a;
      rgba[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
    }
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

bool setWindowIcon(SDL_Window* window, const std::string& path, std::string& why) {
  std::vector<unsigned char> rgba;
  int width = 0, height = 0;
  if (!readIcon(path, rgba, width, height, why)) return false;
  // The surface borrows the vector's memory, so rgba must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    why = SDL_GetError();
    return false;
  }
  // SDL hands a copy to the window system at once; the surface may go.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace engine
