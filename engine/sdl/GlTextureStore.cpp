/*
 * Keeps a GL copy of each Texture2D's picture, made the first time lookup is asked for it. Entries
 * are found by the texture's address and confirmed by a token kept in its backend handle, since an
 * address alone may be reused. load takes pixels read ahead if there are any, then the
 * premultiplied file beside the picture, then the picture itself through SDL_image, and falls back
 * to plain white. Reading ahead makes no GL calls and shares its results under a mutex; the other
 * work needs the GL context.
 */
#include "engine/sdl/GlTextureStore.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlLibraries.h"

namespace engine {

namespace {

// Tokens are unique across every store of the process, so a handle left by an
// earlier window never matches a later window's copy.
std::uintptr_t nextToken() {
  // The first token is 1, so a null handle, which reads as 0, matches no entry.
  static std::uintptr_t counter = 0;
  return ++counter;
}

// Larger than any GL implementation's textures; a header claiming more is damaged.
constexpr std::uint32_t kMaxSide = 16384;

// The handle is a number in a pointer's clothing and must not be dereferenced.
std::uintptr_t tokenOf(const Texture2D* texture) {
  return reinterpret_cast<std::uintptr_t>(texture->getBackendHandle());
}

}  // namespace

GlTextureStore::GlTextureStore() {
  const unsigned char pixel[4] = {255, 255, 255, 255};
  // White multiplied by a tint is the tint, which makes this pixel fit both for plain polygons and
  // for pictures that can't be read.
  white_.id = upload(pixel, 1, 1);
  white_.width = white_.height = 1;
}

GlTextureStore::~GlTextureStore() {
  for (auto& kv : entries_) {
    // Fallback entries carry white_'s id without owning it, so the shared texture is deleted once,
    // below.
    if (kv.second.owned) glDeleteTextures(1, &kv.second.id);
  }
  glDeleteTextures(1, &white_.id);
}

GLuint GlTextureStore::upload(const unsigned char* rgba, int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // GL's default minifying filter expects mipmaps, and without them the texture would be
  // incomplete. Clamping keeps the opposite edge from bleeding in.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The texture stays bound on return, so an upload during a frame changes the binding that submit
  // would otherwise find.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

const GlTextureStore::Entry& GlTextureStore::lookup(const Texture2D* texture) {
  if (!texture) return white_;
  auto it = entries_.find(texture);
  const std::uintptr_t token = tokenOf(texture);
  // A mismatch means another texture now has this address, or another store has since set the
  // handle; either way the picture is loaded again.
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
  // The fresh token replaces the one in the handle, so a copy held by another store stops
  // matching. A texture drawn through two stores in turn is therefore loaded again at each switch.
  entry.token = nextToken();
  const_cast<Texture2D*>(texture)->setBackendHandle(reinterpret_cast<void*>(entry.token));
  entries_[texture] = entry;
}

namespace {

enum class FastForm { kNone, kRead, kStale, kDamaged };

// The fast form beside the picture at path: read, absent, older than the
// picture, or not a whole premultiplied picture.
FastForm readFastForm(const std::string& path, std::vector<unsigned char>& pixels, int& width,
                      int& height) {
  // The suffix is added to the full name: hero.png has hero.png.pma.
  const std::string fast = path + ".pma";
  struct stat picture, form;
  if (::stat(fast.c_str(), &form) != 0) return FastForm::kNone;
  // Equal times count as fresh. If the picture itself is missing, the fast form is used without a
  // comparison.
  if (::stat(path.c_str(), &picture) == 0 && form.st_mtime < picture.st_mtime)
    return FastForm::kStale;
  std::FILE* f = std::fopen(fast.c_str(), "rb");
  if (!f) return FastForm::kNone;
  unsigned char header[12];
  bool ok = std::fread(header, 1, sizeof header, f) == sizeof header &&
            std::memcmp(header, "TWPM", 4) == 0;
  // Put together byte by byte, so the result doesn't depend on the machine's byte order.
  auto le32 = [&header](int at) {
    return static_cast<std::uint32_t>(header[at]) |
           static_cast<std::uint32_t>(header[at + 1]) << 8 |
           static_cast<std::uint32_t>(header[at + 2]) << 16 |
           static_cast<std::uint32_t>(header[at + 3]) << 24;
  };
  const std::uint32_t w = ok ? le32(4) : 0, h = ok ? le32(8) : 0;
  // The exact file size is checked before any pixels are allocated, so a damaged header can't ask
  // for a huge buffer. A 2 by 2 picture must have 12 + 2 * 2 * 4 = 28 bytes. The sum is done in 64
  // bits.
  ok = ok && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
       static_cast<std::uint64_t>(form.st_size) == 12 + std::uint64_t{w} * h * 4;
  if (ok) {
    pixels.resize(static_cast<size_t>(w) * h * 4);
    ok = std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size();
  }
  std::fclose(f);
  if (!ok) return FastForm::kDamaged;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return FastForm::kRead;
}

// Pictures read ahead of their first upload, by path.
struct ReadAhead {
  std::vector<unsigned char> pixels;
  int width = 0, height = 0;
};
// Guards the map below; readAhead, dropReadAhead and readPremultiplied all hold it while they
// touch the map.
std::mutex g_readAheadMutex;
std::map<std::string, ReadAhead>& aheadPictures() {
  static std::map<std::string, ReadAhead> pictures;
  return pictures;
}

}  // namespace

void GlTextureStore::readAhead(Texture2D* texture) {
  if (!texture || texture->getPath().empty()) return;
  ReadAhead picture;
  // The file is read before the lock is taken, so a slow disk doesn't hold up an upload that needs
  // the map.
  if (readFastForm(texture->getPath(), picture.pixels, picture.width, picture.height) !=
      FastForm::kRead)
    return;  // the upload reads it (and reports what is wrong with it)
  std::lock_guard<std::mutex> lock(g_readAheadMutex);
  aheadPictures()[texture->getPath()] = std::move(picture);
}

// Frees pictures that were read ahead but not uploaded; their next lookup reads the file.
void GlTextureStore::dropReadAhead() {
  std::lock_guard<std::mutex> lock(g_readAheadMutex);
  aheadPictures().clear();
}

bool GlTextureStore::readPremultiplied(const std::string& path, std::vector<unsigned char>& pixels,
                                       int& width, int& height) {
  {
    std::lock_guard<std::mutex> lock(g_readAheadMutex);
    auto& ahead = aheadPictures();
    auto it = ahead.find(path);
    if (it != ahead.end()) {
      // The pixels are moved out and the entry erased, so they serve one upload and aren't held
      // twice. A later load of this path goes back to the disk.
      pixels = std::move(it->second.pixels);
      width = it->second.width;
      height = it->second.height;
      ahead.erase(it);
      return true;
    }
  }
  // Runs after the lock's block has ended. reported_ remembers each path, so a bad file is logged
  // once, not at every load.
  const FastForm got = readFastForm(path, pixels, width, height);
  // Only a whole fast form at least as new as its picture stands for it.
  if (got == FastForm::kStale && reported_.insert(path + ".pma").second)
    log("GlTextureStore: %s.pma is older than its picture; reading the picture", path.c_str());
  if (got == FastForm::kDamaged && reported_.insert(path + ".pma").second)
    log("GlTextureStore: %s.pma is not a whole premultiplied picture; reading the picture",
        path.c_str());
  return got == FastForm::kRead;
}

GlTextureStore::Entry GlTextureStore::load(const Texture2D* texture) {
  // lookup stores this result like any other, so a picture that failed isn't tried again each
  // frame.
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
  const ImageLibrary* image = path.empty() ? nullptr : ImageLibrary::get();
  SDL_Surface* loaded = image ? image->load(path.c_str()) : nullptr;
  if (!loaded) {
    if (reported_.insert(path).second)
      log("GlTextureStore: cannot read the picture of texture '%s' (%s); drawing it plain white",
          path.c_str(),
          path.empty() ? "no file"
          : image      ? SDL_GetError()
                       : "no SDL_image");
    return fallback;
  }
  // ABGR8888 is R, G, B, A in memory on little-endian machines; RGBA32 names
  // that byte order on every machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion made a separate surface, so the loaded one can go whether or not it succeeded.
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
    // A surface row may be padded, so the source advances by pitch while the output is packed at w
    // * 4 bytes.
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
    unsigned char* out = pixels.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const unsigned a = row[4 * x + 3];
      // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
      // Alpha 255 leaves a channel unchanged and alpha 0 makes it 0.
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

// Gives a texture pixels made in memory, replacing any copy it had here. lookup then finds the
// entry by its new token and doesn't go to the texture's path.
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
  // Reads the handle, so the texture must still be alive. An entry whose token differs belongs to
  // an earlier holder of the address or has been superseded by another store; assign or the
  // destructor deletes it later.
  if (it == entries_.end() || it->second.token != tokenOf(texture)) return;
  if (it->second.owned) glDeleteTextures(1, &it->second.id);
  entries_.erase(it);
  const_cast<Texture2D*>(texture)->setBackendHandle(nullptr);
}

}  // namespace engine
