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
  // The cache when one exists, else null (nothing is created).
  static SpriteFrameCache* getInstanceIfExists();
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
  // Drops the frames that sheet added, whoever holds it; loading it again
  // reads it anew.
  void removeSpriteFramesFromFile(const std::string& plistName);
  void removeSpriteFrames();

  // A screen that draws from a sheet while it lives holds it: holdSheet loads
  // it (as addSpriteFramesWithFile) and counts one holder; letGoSheet counts
  // one off, and when the last holder has let go the sheet's frames go, and
  // its texture too unless something still draws with it. So a screen that
  // goes never takes the pictures of another one still on the stage. A sheet
  // that was also loaded with addSpriteFramesWithFile, by a part that never
  // says when it is done, stays loaded.
  bool holdSheet(const std::string& plistName);
  void letGoSheet(const std::string& plistName);
  // How many holders the sheet has now (0 when it is not loaded or not held).
  int sheetHolders(const std::string& plistName) const;
  std::size_t frameCount() const { return frames_.size(); }
  // Every frame with its name, in no particular order (tools name what a sprite shows).
  void forEachFrame(const std::function<void(const std::string&, const SpriteFrame*)>& f) const {
    for (const auto& named : frames_) f(named.first, named.second);
  }

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  bool load(const std::string& plistName, Texture2D* texture);
  // The full path under which the sheet was loaded, or "" (no log line).
  std::string loadedPath(const std::string& plistName) const;
  void dropSheet(const std::string& path);

  std::unordered_map<std::string, SpriteFrame*> frames_;         // retained
  std::set<std::string> loadedSheets_;                           // full paths
  std::map<std::string, std::vector<std::string>> sheetFrames_;  // full path -> names added
  std::map<std::string, int> holders_;                           // full path -> holders
  std::set<std::string> kept_;                       // full paths loaded by addSpriteFramesWithFile
  std::map<std::string, std::string> sheetTexture_;  // full path -> texture it loaded
};

}  // namespace engine
