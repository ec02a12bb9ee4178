// TextureCache: one Texture2D per file name, kept until removed or purged.
#pragma once

#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
 public:
  static TextureCache* getInstance();
  static void destroyInstance();

  // Resolves the name through FileUtils (".pvr.ccz" names find the PNG of the
  // same stem); null and a "missing resource" log line when absent.
  Texture2D* addImage(const std::string& name);
  Texture2D* textureForKey(const std::string& name) const;
  // Forgets the texture under any of its names (the name asked for, its full path).
  void removeTextureForKey(const std::string& name);
  // Drops the textures nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t textureCount() const { return textures_.size(); }
  // Lets a second name find a cached texture (a sheet's texture named in its
  // metadata but found beside the sheet); a name already taken is kept.
  void addAlias(const std::string& name, Texture2D* texture);

  // The backend is told of every texture that is added (to upload it).
  using LoadHook = void (*)(Texture2D*);
  void setLoadHook(LoadHook hook) { hook_ = hook; }

 private:
  TextureCache() = default;
  ~TextureCache();
  // The full path for a name, or "" when the cache does not know it.
  std::string pathForKey(const std::string& name) const;

  std::map<std::string, Texture2D*> textures_;  // by full path; retained
  std::map<std::string, std::string> keys_;     // names asked for -> full path
  LoadHook hook_ = nullptr;
};

}  // namespace engine
