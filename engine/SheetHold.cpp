/*
 * Records each successful hold on a sprite sheet and returns them all on destruction, so a sheet
 * held twice is let go twice.
 */
#include "engine/SheetHold.h"

#include "engine/SpriteFrameCache.h"

namespace engine {

SheetHold::~SheetHold() {
  SpriteFrameCache* cache = SpriteFrameCache::getInstanceIfExists();
  if (!cache) return;
  for (const std::string& sheet : sheets_) cache->letGoSheet(sheet);
}

bool SheetHold::hold(const std::string& plistName) {
  if (!SpriteFrameCache::getInstance()->holdSheet(plistName)) return false;
  sheets_.push_back(plistName);
  return true;
}

}  // namespace engine
