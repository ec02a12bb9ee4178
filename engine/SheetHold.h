// SheetHold: the sprite sheets one screen draws from, held for as long as the
// screen lives (SpriteFrameCache::holdSheet) and let go when it goes, so a
// sheet leaves the cache only when no screen on the stage still uses it. A
// member of the screen: its destructor lets go of exactly what was held, and
// nothing when the engine's caches are already gone.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SheetHold {
 public:
  SheetHold() = default;
  ~SheetHold();
  SheetHold(const SheetHold&) = delete;
  SheetHold& operator=(const SheetHold&) = delete;

  // Loads and holds the sheet; false (logged by the cache) when it cannot be
  // loaded, and then nothing is held.
  bool hold(const std::string& plistName);

 private:
  std::vector<std::string> sheets_;
};

}  // namespace engine
