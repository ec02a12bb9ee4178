// GlTextureStore: the GL copies of the engine's textures, made on first use.
// Pictures are uploaded with premultiplied alpha (the blend mode the renderer
// uses): read from the pack's fast form beside the picture ("X.png.pma",
// already premultiplied) when there is one, else with SDL_image from the
// texture's file and premultiplied here.
//
// A Texture2D carries a token in its backend handle naming the copy it was
// given. The store keys its copies by texture and trusts one only while the
// texture's token still matches: a texture from an earlier window (another
// store) or a new texture born at a freed one's address is uploaded afresh, and
// a copy whose texture address was reused is deleted then. Copies of textures
// freed without reuse stay until the store goes (Texture2D tells nobody when it
// dies). Needs the GL context current for its whole life.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/GlApi.h"

namespace engine {

class Texture2D;

class GlTextureStore {
 public:
  struct Entry {
    GLuint id = 0;
    int width = 1, height = 1;  // of the uploaded picture, for texture coordinates
    std::uintptr_t token = 0;
    bool owned = false;  // false: the shared white texture stands in
  };

  GlTextureStore();
  ~GlTextureStore();
  GlTextureStore(const GlTextureStore&) = delete;
  GlTextureStore& operator=(const GlTextureStore&) = delete;

  // The copy for a texture, uploading it when needed; the white texture (and
  // one log line) for a texture whose picture cannot be read. Null texture:
  // the white texture, for flat colours.
  const Entry& lookup(const Texture2D* texture);
  const Entry& white() const { return white_; }

  // Registers a picture made by the backend (a label's text) as the texture's copy.
  void adopt(Texture2D* texture, const unsigned char* premultipliedRgba, int width, int height);
  // Deletes the copy of a texture the backend is about to release.
  void forget(const Texture2D* texture);

  std::size_t size() const { return entries_.size(); }
  // Reads a texture's fast form ahead of its first upload, on any thread (a
  // TextureCache load hook while the game launches beside the window's
  // opening); the store that uploads it first takes it. dropReadAhead forgets
  // what no upload took.
  static void readAhead(Texture2D* texture);
  static void dropReadAhead();
  // Uploads an RGBA picture (premultiplied) as a new GL texture.
  static GLuint upload(const unsigned char* rgba, int width, int height);

 private:
  Entry load(const Texture2D* texture);
  // The pack's fast form of the picture at path (path + ".pma", premultiplied
  // RGBA after a 12-byte header); false, with one log line when it is
  // damaged or stale, where there is none to use.
  bool readPremultiplied(const std::string& path, std::vector<unsigned char>& pixels, int& width,
                         int& height);
  void assign(const Texture2D* texture, Entry entry);

  std::map<const Texture2D*, Entry> entries_;
  std::set<std::string> reported_;
  Entry white_;
};

}  // namespace engine
