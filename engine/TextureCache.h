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
  void removeTextureForKey(const std::string& name);
  void removeAllTextures();

  // The backend is told of every texture that is added (to upload it).
  using LoadHook = void (*)(Texture2D*);
  void setLoadHook(LoadHook hook) { hook_ = hook; }

 private:
  TextureCache() = default;
  ~TextureCache();
  std::map<std::string, Texture2D*> textures_;  // retained
  LoadHook hook_ = nullptr;
};

}  // namespace engine
