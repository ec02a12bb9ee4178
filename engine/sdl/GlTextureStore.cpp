#include "engine/sdl/GlTextureStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// Tokens are unique across every store of the process, so a handle left by an
// earlier window never matches a later window's copy.
std::uintptr_t nextToken() {
  static std::uintptr_t counter = 0;
  return ++counter;
}

// Larger than any GL implementation's textures; a header claiming more is damaged.
constexpr std::uint32_t kMaxSide = 16384;

std::uintptr_t tokenOf(const Texture2D* texture) {
  return reinterpret_cast<std::uintptr_t>(texture->getBackendHandle());
}

}  // namespace

GlTextureStore::GlTextureStore() {
  const unsigned char pixel[4] = {255, 255, 255, 255};
  white_.id = upload(pixel, 1, 1);
  white_.width = white_.height = 1;
}

GlTextureStore::~GlTextureStore() {
  for (auto& kv : entries_) {
    if (kv.second.owned) glDeleteTextures(1, &kv.second.id);
  }
  glDeleteTextures(1, &white_.id);
}

GLuint GlTextureStore::upload(const unsigned char* rgba, int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

const GlTextureStore::Entry& GlTextureStore::lookup(const Texture2D* texture) {
  if (!texture) return white_;
  auto it = entries_.find(texture);
  const std::uintptr_t token = tokenOf(texture);
  if (it != entries_.end() && it->second.token == token) return it->second;
  assign(texture, load(texture));
  return entries_[texture];
}

void GlTextureStore::assign(const Texture2D* texture, Entry entry) {
  auto it = entries_.find(texture);
  if (it != entries_.end()) {
    // Either this address belongs to a new texture now, or the texture came
    // from another store: the old copy is nobody's.
    if (it->second.owned) glDeleteTextures(1, &it->second.id);
    entries_.erase(it);
  }
  entry.token = nextToken();
  const_cast<Texture2D*>(texture)->setBackendHandle(reinterpret_cast<void*>(entry.token));
  entries_[texture] = entry;
}

bool GlTextureStore::readPremultiplied(const std::string& path, std::vector<unsigned char>& pixels,
                                       int& width, int& height) {
  // Only a fast form at least as new as its picture stands for it.
  const std::string fast = path + ".pma";
  struct stat picture, form;
  if (::stat(fast.c_str(), &form) != 0) return false;
  if (::stat(path.c_str(), &picture) == 0 && form.st_mtime < picture.st_mtime) {
    if (reported_.insert(fast).second)
      log("GlTextureStore: %s is older than its picture; reading the picture", fast.c_str());
    return false;
  }
  std::FILE* f = std::fopen(fast.c_str(), "rb");
  if (!f) return false;
  unsigned char header[12];
  bool ok = std::fread(header, 1, sizeof header, f) == sizeof header &&
            std::memcmp(header, "TWPM", 4) == 0;
  auto le32 = [&header](int at) {
    return static_cast<std::uint32_t>(header[at]) |
           static_cast<std::uint32_t>(header[at + 1]) << 8 |
           static_cast<std::uint32_t>(header[at + 2]) << 16 |
           static_cast<std::uint32_t>(header[at + 3]) << 24;
  };
  const std::uint32_t w = ok ? le32(4) : 0, h = ok ? le32(8) : 0;
  ok = ok && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
       static_cast<std::uint64_t>(form.st_size) == 12 + std::uint64_t{w} * h * 4;
  if (ok) {
    pixels.resize(static_cast<size_t>(w) * h * 4);
    ok = std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size();
  }
  std::fclose(f);
  if (!ok) {
    if (reported_.insert(fast).second)
      log("GlTextureStore: %s is not a whole premultiplied picture; reading the picture",
          fast.c_str());
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

GlTextureStore::Entry GlTextureStore::load(const Texture2D* texture) {
  Entry fallback = white_;
  fallback.owned = false;
  const std::string& path = texture->getPath();
  {
    std::vector<unsigned char> pixels;
    Entry e;
    if (!path.empty() && readPremultiplied(path, pixels, e.width, e.height)) {
      e.id = upload(pixels.data(), e.width, e.height);
      e.owned = true;
      return e;
    }
  }
  SDL_Surface* loaded = path.empty() ? nullptr : IMG_Load(path.c_str());
  if (!loaded) {
    if (reported_.insert(path).second)
      log("GlTextureStore: cannot read the picture of texture '%s' (%s); drawing it plain white",
          path.c_str(), path.empty() ? "no file" : IMG_GetError());
    return fallback;
  }
  // ABGR8888 is R, G, B, A in memory on little-endian machines; RGBA32 names
  // that byte order on every machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (reported_.insert(path).second)
      log("GlTextureStore: cannot convert the picture '%s': %s", path.c_str(), SDL_GetError());
    return fallback;
  }
  const int w = rgba->w, h = rgba->h;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
    unsigned char* out = pixels.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const unsigned a = row[4 * x + 3];
      out[4 * x + 0] = static_cast<unsigned char>((row[4 * x + 0] * a + 127) / 255);
      out[4 * x + 1] = static_cast<unsigned char>((row[4 * x + 1] * a + 127) / 255);
      out[4 * x + 2] = static_cast<unsigned char>((row[4 * x + 2] * a + 127) / 255);
      out[4 * x + 3] = static_cast<unsigned char>(a);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  Entry e;
  e.id = upload(pixels.data(), w, h);
  e.width = w;
  e.height = h;
  e.owned = true;
  return e;
}

void GlTextureStore::adopt(Texture2D* texture, const unsigned char* premultipliedRgba, int width,
                           int height) {
  if (!texture || width <= 0 || height <= 0) return;
  Entry e;
  e.id = upload(premultipliedRgba, width, height);
  e.width = width;
  e.height = height;
  e.owned = true;
  assign(texture, e);
}

void GlTextureStore::forget(const Texture2D* texture) {
  auto it = entries_.find(texture);
  if (it == entries_.end() || it->second.token != tokenOf(texture)) return;
  if (it->second.owned) glDeleteTextures(1, &it->second.id);
  entries_.erase(it);
  const_cast<Texture2D*>(texture)->setBackendHandle(nullptr);
}

}  // namespace engine
