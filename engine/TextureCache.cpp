/*
 * Keeps one retained texture per full path in textures_, while keys_ maps other names to those
 * paths. Lookups go through pathForKey, and addImage loads a file only when neither the name nor
 * its resolved path is known. Every path in keys_ must also be in textures_, so removal has to
 * clear both.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
TextureCache* g_cache = nullptr;
}  // namespace

TextureCache* TextureCache::getInstance() {
  if (!g_cache) g_cache = new TextureCache();
  return g_cache;
}

// The destructor releases the textures. A later getInstance starts an empty cache with no load
// hook.
void TextureCache::destroyInstance() {
  delete g_cache;
  g_cache = nullptr;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::pathForKey(const std::string& name) const {
  auto alias = keys_.find(name);
  if (alias != keys_.end()) return alias->second;
  return textures_.count(name) ? name : std::string();
}

Texture2D* TextureCache::addImage(const std::string& name) {
  std::string known = pathForKey(name);
  // at() throws if an alias outlives its texture.
  if (!known.empty()) return textures_.at(known);
  std::string path = FileUtils::getInstance()->fullPathForFilename(name);
  if (path.empty()) return nullptr;  // reported as a missing resource already
  auto it = textures_.find(path);
  if (it != textures_.end()) {
    // Another name for a file already loaded: only the alias is added, and the hook is not called
    // again.
    keys_[name] = path;
    return it->second;
  }
  Texture2D* texture = Texture2D::createWithFile(path);
  if (!texture) {
    logMissingResource("texture", name);
    return nullptr;
  }
  // The created texture is autoreleased; this retain is the cache's own hold on it.
  texture->retain();
  textures_[path] = texture;
  if (name != path) keys_[name] = path;
  if (hook_) hook_(texture);
  return texture;
}

void TextureCache::addAlias(const std::string& name, Texture2D* texture) {
  if (!texture || name.empty() || keys_.count(name) || textures_.count(name)) return;
  // Textures are keyed by path, so finding one by pointer takes a scan. A texture the cache does
  // not hold gets no alias.
  for (const auto& entry : textures_)
    if (entry.second == texture) {
      keys_[name] = entry.first;
      return;
    }
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
  std::string path = pathForKey(name);
  return path.empty() ? nullptr : textures_.at(path);
}

void TextureCache::removeTextureForKey(const std::string& name) {
  std::string path = pathForKey(name);
  if (path.empty()) return;
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->second == path)
      it = keys_.erase(it);
    else
      ++it;
  }
  auto it = textures_.find(path);
  Texture2D* texture = it->second;
  textures_.erase(it);
  texture->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own retain.
    if (it->second->referenceCount() == 1) {
      // Copied, and the iterator moved on, because the removal erases this entry and its key.
      std::string path = it->first;
      ++it;
      removeTextureForKey(path);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture2D*> old;
  // Both maps are emptied before the first release, so a release that led back here would find no
  // half-removed entries.
  old.swap(textures_);
  keys_.clear();
  for (auto& entry : old) entry.second->release();
}

}  // namespace engine
