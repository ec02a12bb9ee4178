/*
 * Reads sprite sheet plists into named, retained frames and tracks who still needs each sheet.
 * Adding and holding both go through load(), which parses a sheet once and files its records under
 * the full path. Added sheets are marked in kept_ and stay until they are explicitly removed; held
 * ones are counted in holders_ and go with the last hold unless they are also kept. Later calls
 * turn a plist name back into that path with loadedPath(), so the sheet records share one key.
 */
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistParser.h"
#include "engine/PlistValue.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* g_frames = nullptr;

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Keeps the slash: "ui/main.plist" gives "ui/". A path without a slash gives an empty string,
// which findBeside() answers with no match.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A sheet names its texture as the packer wrote it; the pack may hold a PNG in
// place of the compressed texture.
std::string findBeside(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty() || name[0] == '/') return std::string();
  FileUtils* fu = FileUtils::getInstance();
  std::string path = folder + name;
  if (fu->isFileExist(path)) return path;
  if (endsWith(name, ".pvr.ccz")) {
    // The suffix is 8 characters long, so "hero.pvr.ccz" is tried as "hero.png".
    path = folder + name.substr(0, name.size() - 8) + ".png";
    if (fu->isFileExist(path)) return path;
  }
  return std::string();
}

// One frame entry of a sheet in any of the four layouts; false when the entry
// lacks what its format needs.
bool readFrame(const PlistValue& entry, int format, Rect& rect, bool& rotated, Vec2& offset,
               Size& original) {
  if (!entry.isDict()) return false;
  rotated = false;
  // Format 0 stores plain numbers under separate keys, while the others store strings to be
  // parsed. Format 1 has no rotation, format 2 adds it, and format 3 uses other key names.
  switch (format) {
    case 0: {
      for (const char* key : {"x", "y", "width", "height"})
        if (!entry.has(key)) return false;
      rect = Rect(entry["x"].asFloat(), entry["y"].asFloat(), entry["width"].asFloat(),
                  entry["height"].asFloat());
      offset = Vec2(entry["offsetX"].asFloat(), entry["offsetY"].asFloat());
      // Some packers wrote negative original sizes; the size is what counts.
      original = Size(std::fabs(entry["originalWidth"].asFloat()),
                      std::fabs(entry["originalHeight"].asFloat()));
      break;
    }
    case 1:
    case 2: {
      if (!entry.has("frame")) return false;
      rect = rectFromString(entry["frame"].asString());
      offset = pointFromString(entry["offset"].asString());
      original = sizeFromString(entry["sourceSize"].asString());
      if (format == 2) rotated = entry["rotated"].asBool();
      break;
    }
    case 3: {
      if (!entry.has("textureRect")) return false;
      Rect r = rectFromString(entry["textureRect"].asString());
      // The frame's size as shown; the rectangle's own size is the same for
      // unrotated frames.
      Size shown =
          entry.has("spriteSize") ? sizeFromString(entry["spriteSize"].asString()) : r.size;
      rect = Rect(r.origin, shown);
      rotated = entry["textureRotated"].asBool();
      offset = pointFromString(entry["spriteOffset"].asString());
      original = sizeFromString(entry["spriteSourceSize"].asString());
      break;
    }
    default:
      return false;
  }
  if (rect.size.width <= 0 || rect.size.height <= 0) return false;
  // A frame without its untrimmed size is taken as untrimmed.
  if (original.width <= 0 || original.height <= 0) original = rect.size;
  return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (!g_frames) g_frames = new SpriteFrameCache();
  return g_frames;
}

// Lets destructors such as SheetHold's reach the cache without creating it again after
// destroyInstance().
SpriteFrameCache* SpriteFrameCache::getInstanceIfExists() { return g_frames; }

void SpriteFrameCache::destroyInstance() {
  delete g_frames;
  g_frames = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
  if (!load(plistName, nullptr)) return false;
  // Also marks a sheet that a hold loaded earlier, so the last letGoSheet() no longer drops it.
  kept_.insert(loadedPath(plistName));
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, Texture2D* texture) {
  if (!texture) {
    log("SpriteFrameCache: no texture given for %s", plistName.c_str());
    return false;
  }
  // A sheet that is already loaded keeps its texture, and the one given here is ignored.
  if (!load(plistName, texture)) return false;
  kept_.insert(loadedPath(plistName));
  return true;
}

bool SpriteFrameCache::holdSheet(const std::string& plistName) {
  if (!load(plistName, nullptr)) return false;
  // Each successful call adds one hold and needs its own letGoSheet().
  ++holders_[loadedPath(plistName)];
  return true;
}

void SpriteFrameCache::letGoSheet(const std::string& plistName) {
  const std::string path = loadedPath(plistName);
  auto it = holders_.find(path);
  // A sheet removed in the meantime has no count left, so a late release does nothing.
  if (path.empty() || it == holders_.end()) return;
  // With two holds the first release leaves 1 and returns; the second reaches 0 and goes on to
  // drop the sheet.
  if (--it->second > 0) return;
  holders_.erase(it);
  if (kept_.count(path)) return;
  const auto texture = sheetTexture_.find(path);
  // Copied out because dropSheet() erases the entry that the iterator points to.
  const std::string textureName = texture == sheetTexture_.end() ? "" : texture->second;
  dropSheet(path);
  if (textureName.empty()) return;
  // Sprites still on the stage may draw with it; the cache's purge of unused
  // textures takes it later then.
  TextureCache* tc = TextureCache::getInstance();
  if (Texture2D* t = tc->textureForKey(textureName)) {
    // The sheet's frames retain the texture and have been dropped by now, so a count of 1 means
    // that only the texture cache still holds it.
    if (t->referenceCount() == 1) tc->removeTextureForKey(textureName);
  }
}

int SpriteFrameCache::sheetHolders(const std::string& plistName) const {
  const auto it = holders_.find(loadedPath(plistName));
  return it == holders_.end() ? 0 : it->second;
}

// Tries the name as a full path, then as the end of a loaded path, then through the file lookup.
// The added slash lets "ui.plist" match "res/ui.plist" but not "res/gui.plist". The result is
// empty when the sheet is not loaded.
std::string SpriteFrameCache::loadedPath(const std::string& plistName) const {
  if (sheetFrames_.count(plistName)) return plistName;
  // Resolve silently through the names loaded so far rather than logging a miss.
  for (const auto& sheet : sheetFrames_)
    if (endsWith(sheet.first, "/" + plistName)) return sheet.first;
  const std::string path = FileUtils::getInstance()->fullPathForFilename(plistName);
  return sheetFrames_.count(path) ? path : std::string();
}

// Forgets the sheet whatever its holds. Callers pass a string of their own: a reference to a key
// inside one of these maps would dangle after the first erase that destroys it.
void SpriteFrameCache::dropSheet(const std::string& path) {
  for (const std::string& name : sheetFrames_[path]) removeSpriteFrameByName(name);
  sheetFrames_.erase(path);
  loadedSheets_.erase(path);
  holders_.erase(path);
  kept_.erase(path);
  sheetTexture_.erase(path);
}

bool SpriteFrameCache::load(const std::string& plistName, Texture2D* texture) {
  FileUtils* fu = FileUtils::getInstance();
  const std::string path = fu->fullPathForFilename(plistName);
  if (path.empty()) return false;  // reported as a missing resource
  if (loadedSheets_.count(path)) return true;

  std::string text;
  if (!fu->getFileData(path, text)) return false;
  PlistParser parser;
  PlistValue root;
  if (!parser.parseString(text, root, plistName)) return false;
  const PlistValue& frames = root["frames"];
  if (!frames.isDict()) {
    log("SpriteFrameCache: %s has no \"frames\" dictionary", plistName.c_str());
    return false;
  }
  const PlistValue& meta = root["metadata"];
  // A sheet without metadata is read as format 0.
  const int format = meta.isDict() ? meta["format"].asInt(0) : 0;
  if (format < 0 || format > 3) {
    log("SpriteFrameCache: %s has sheet format %d, which is not supported", plistName.c_str(),
        format);
    return false;
  }

  if (!texture) {
    std::string texName = meta["textureFileName"].asString();
    if (texName.empty()) texName = meta["realTextureFileName"].asString();
    std::string besideName = texName;
    if (texName.empty()) {
      // Without metadata the picture sits beside the sheet under the same stem.
      texName =
          (endsWith(plistName, ".plist") ? plistName.substr(0, plistName.size() - 6) : plistName) +
          ".png";
      // findBeside() adds the folder itself, so "ui/main.png" is cut to "main.png". Without a
      // slash, npos + 1 wraps to 0 and the whole name stays.
      besideName = texName.substr(texName.rfind('/') + 1);
    }
    TextureCache* tc = TextureCache::getInstance();
    std::string beside = findBeside(folderOf(path), besideName);
    // A picture in the sheet's own folder wins over a lookup by name.
    texture = beside.empty() ? tc->addImage(texName) : tc->addImage(beside);
    if (!texture) {
      log("SpriteFrameCache: texture %s of %s not found", texName.c_str(), plistName.c_str());
      return false;
    }
    // The picture may have been loaded under another path; the alias lets letGoSheet() find it by
    // the name stored in sheetTexture_.
    tc->addAlias(texName, texture);
    sheetTexture_[path] = texName;
  }

  // The failing exits all lie above this line, so a sheet that cannot be loaded leaves no entry
  // for loadedPath() to find.
  std::vector<std::string>& names = sheetFrames_[path];
  for (const auto& entry : frames.dict()) {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    if (!readFrame(entry.second, format, rect, rotated, offset, original)) {
      log("SpriteFrameCache: %s: frame %s is malformed, skipped", plistName.c_str(),
          entry.first.c_str());
      continue;
    }
    SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
    // The entry's name and its aliases share one frame object, which addSpriteFrame() retains once
    // per name.
    std::vector<std::string> aliases{entry.first};
    for (const PlistValue& alias : entry.second["aliases"].array())
      if (!alias.asString().empty()) aliases.push_back(alias.asString());
    for (const std::string& name : aliases) {
      // The first sheet to name a frame keeps it.
      if (frames_.count(name)) continue;
      addSpriteFrame(frame, name);
      // Names skipped above are not listed, so dropping this sheet leaves the earlier sheet's
      // frames in place.
      names.push_back(name);
    }
  }
  loadedSheets_.insert(path);
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retained before the old frame is released, since both may be the same object and the release
  // could destroy it.
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) {
    it->second->release();
    it->second = frame;
  } else {
    frames_[name] = frame;
  }
}

// The cache keeps its own reference, so a caller that needs the frame beyond its removal must
// retain it. A miss is logged here, while hasSpriteFrame() checks silently.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    logMissingResource("frame", name);
    return nullptr;
  }
  return it->second;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
  return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  SpriteFrame* frame = it->second;
  // The entry goes first, so the map never holds a pointer to a frame that release() has
  // destroyed.
  frames_.erase(it);
  frame->release();
}

// Ignores holds and the kept mark, so screens still holding the sheet lose its frames from the
// cache too.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
  const std::string path = loadedPath(plistName);
  if (!path.empty()) dropSheet(path);
}

void SpriteFrameCache::removeSpriteFrames() {
  std::unordered_map<std::string, SpriteFrame*> old;
  // The frames move to a local map first, so the cache is already empty when a release destroys
  // one. A frame filed under two names appears twice and is released twice, matching its retains.
  old.swap(frames_);
  loadedSheets_.clear();
  sheetFrames_.clear();
  holders_.clear();
  kept_.clear();
  sheetTexture_.clear();
  for (auto& entry : old) entry.second->release();
}

}  // namespace engine
