// SpriteFrameCache: the one shared table of sheet frames by name.
// Sheets are property lists (XML plist, formats 0..3): a "frames" dictionary of
// frame name -> {frame, offset, rotated, sourceSize, ...} and a "metadata"
// dictionary naming the texture.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // Loads every frame of the sheet once; a sheet already loaded is skipped.
  // Returns false (and logs) when the sheet or its texture is missing or malformed.
  bool addSpriteFramesWithFile(const std::string& plistName);
  bool addSpriteFramesWithFile(const std::string& plistName, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null, with a "missing resource" log line, when no sheet has the frame.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  // Drops the frames that sheet added (when a screen that loaded it goes away);
  // loading it again reads it anew.
  void removeSpriteFramesFromFile(const std::string& plistName);
  void removeSpriteFrames();
  std::size_t frameCount() const { return frames_.size(); }
  // Every frame with its name, in no particular order (tools name what a sprite shows).
  void forEachFrame(const std::function<void(const std::string&, const SpriteFrame*)>& f) const {
    for (const auto& named : frames_) f(named.first, named.second);
  }

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  bool load(const std::string& plistName, Texture2D* texture);

  std::unordered_map<std::string, SpriteFrame*> frames_;         // retained
  std::set<std::string> loadedSheets_;                           // full paths
  std::map<std::string, std::vector<std::string>> sheetFrames_;  // full path -> names added
};

}  // namespace engine
