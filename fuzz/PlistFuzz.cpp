// The property-list reader and the sprite-sheet loader built on it: any bytes
// are refused or read, never crash, and a sheet read gives frames only.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/PlistParser.h"
#include "engine/PlistValue.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string xml(reinterpret_cast<const char*>(data), size);
  engine::PlistParser parser;
  engine::PlistValue value;
  parser.parseString(xml, value, "fuzz");

  const std::string& folder = fuzz::scratchFolder();
  if (folder.empty()) return 0;
  const std::string sheet = folder + "sheet.plist";
  std::ofstream(sheet, std::ios::binary | std::ios::trunc) << xml;
  engine::Texture2D* texture = engine::Texture2D::createWithSize(engine::Size(256, 256), "fuzz");
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(sheet, texture);
  cache->removeSpriteFrames();
  // What a frame of the game would let go of.
  engine::AutoreleasePool::current().drain();
  return 0;
}
